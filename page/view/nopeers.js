// Peer connections open sockets of their own that no request filter sees. This runs in
// the page's world of the shell, before any script of the quest: it takes their
// constructors from the shell's window and every frame's window the first time a script
// reaches a frame through its element (the view does so before it writes anything that
// may run a script of the page), and from every frame's window reached that way later.
// Frames made by the page's scripts are stripped too.
'use strict';

(function () {
    const stripped = new WeakSet();
    const guarded = new WeakSet();

    function strip(w) {
        if (!w || stripped.has(w)) return;
        stripped.add(w);
        try {
            for (const name of Object.getOwnPropertyNames(w))
                if (/^(webkit)?RTC/.test(name)) delete w[name];
            for (const type of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'])
                if (w[type]) guardGetters(w[type].prototype);
            guardInsertions(w);
        } catch (e) {
            // a window that went away meanwhile holds nothing to strip
        }
    }

    // The frames of w, reached by their place in its list of frames as a script may
    // reach them, and theirs in turn.
    function stripFramesOf(w) {
        try {
            for (let i = 0; i < w.length; ++i) {
                strip(w[i]);
                stripFramesOf(w[i]);
            }
        } catch (e) {
            // a frame of another origin, or one that went away
        }
    }

    // Whatever puts markup or nodes into a document may make a frame, whose window a
    // script can take from the list of frames at once: each such call strips the
    // frames before it returns.
    function guardInsertions(w) {
        const methods = [
            [w.Node, ['appendChild', 'insertBefore', 'replaceChild']],
            [w.Element, ['append', 'prepend', 'before', 'after', 'replaceWith', 'insertAdjacentElement',
                         'insertAdjacentHTML', 'replaceChildren']],
            [w.Document, ['write', 'writeln', 'append', 'prepend', 'replaceChildren']],
            [w.DocumentFragment, ['append', 'prepend', 'replaceChildren']],
            [w.CharacterData, ['before', 'after', 'replaceWith']],
            [w.Range, ['insertNode', 'surroundContents']],
        ];
        for (const [type, names] of methods) {
            if (!type) continue;
            for (const name of names) {
                const original = type.prototype[name];
                if (typeof original !== 'function') continue;
                type.prototype[name] = function () {
                    try {
                        return original.apply(this, arguments);
                    } finally {
                        stripFramesOf(w);
                    }
                };
            }
        }
        for (const [type, names] of [[w.Element, ['innerHTML', 'outerHTML']], [w.ShadowRoot, ['innerHTML']]]) {
            if (!type) continue;
            for (const name of names) {
                const d = Object.getOwnPropertyDescriptor(type.prototype, name);
                if (!d || !d.set) continue;
                const set = d.set;
                Object.defineProperty(type.prototype, name, {
                    configurable: true,
                    enumerable: d.enumerable,
                    get: d.get,
                    set: function (value) {
                        try {
                            set.call(this, value);
                        } finally {
                            stripFramesOf(w);
                        }
                    },
                });
            }
        }
    }

    function guardGetters(proto) {
        if (guarded.has(proto)) return;
        guarded.add(proto);
        for (const prop of ['contentWindow', 'contentDocument']) {
            const d = Object.getOwnPropertyDescriptor(proto, prop);
            if (!d || !d.get) continue;
            const get = d.get;
            Object.defineProperty(proto, prop, {
                configurable: true,
                enumerable: d.enumerable,
                get: function () {
                    const value = get.call(this);
                    if (value) {
                        stripShell();
                        strip(prop === 'contentWindow' ? value : value.defaultView);
                    }
                    return value;
                },
            });
        }
    }

    // The shell's window and the frames it holds by then.
    function stripShell() {
        if (stripped.has(window)) return;
        strip(window);
        stripFramesOf(window);
    }

    for (const type of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'])
        if (window[type]) guardGetters(window[type].prototype);
})();
