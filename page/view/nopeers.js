// Peer connections open sockets of their own that no request filter sees. This runs in
// the page's world of the shell, before any script of the quest: it takes their
// constructors from the shell's window, and from every frame's window the moment a
// script reaches it through its element (the view reaches its own frame that way
// before it writes into it). Frames made by the page's scripts are stripped too.
'use strict';

(function () {
    const stripped = new WeakSet();

    function strip(w) {
        if (!w || stripped.has(w)) return;
        stripped.add(w);
        try {
            for (const name of Object.getOwnPropertyNames(w))
                if (/^(webkit)?RTC/.test(name)) delete w[name];
            for (const type of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'])
                if (w[type]) guardGetters(w[type].prototype);
        } catch (e) {
            // a window that went away meanwhile holds nothing to strip
        }
    }

    function guardGetters(proto) {
        for (const prop of ['contentWindow', 'contentDocument']) {
            const d = Object.getOwnPropertyDescriptor(proto, prop);
            if (!d || !d.get) continue;
            const get = d.get;
            Object.defineProperty(proto, prop, {
                configurable: true,
                enumerable: d.enumerable,
                get: function () {
                    const value = get.call(this);
                    if (value) strip(prop === 'contentWindow' ? value : value.defaultView);
                    return value;
                },
            });
        }
    }

    strip(window);
})();
