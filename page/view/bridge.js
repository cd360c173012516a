// The view's side of the bridge. It runs in an isolated world of the shell page, so
// the quest's own scripts (main world, in the shell and in the frame) never see `qt`,
// the channel or these functions. The host's document is the frame's document: this
// script only replays the host's operations into it and reports the player's input.
'use strict';

var korvel = (function () {
    let host = null;            // the host's bridge object, once the channel is up
    let frame = null;           // the <iframe> that shows the host's document
    let overflowXHidden = false;
    let pendingBgColor = null;  // set while the document had no body yet
    const sheets = new WeakMap(); // frame window -> the view's own style sheet

    function doc() { return frame ? frame.contentDocument : null; }
    function win() { return frame ? frame.contentWindow : null; }

    function linkOf(node) {
        for (; node; node = node.parentNode) {
            if (node.nodeType !== 1) continue;
            const name = node.localName;
            if ((name === 'a' || name === 'area') && hrefOf(node) !== null) return node;
        }
        return null;
    }

    function hrefOf(el) {
        const href = el.getAttribute('href');
        return href !== null ? href : el.getAttributeNS('http://www.w3.org/1999/xlink', 'href');
    }

    function isEditable(node) {
        for (; node; node = node.parentNode) {
            if (node.nodeType !== 1) continue;
            if (node.localName === 'input' || node.localName === 'textarea' || node.isContentEditable) return true;
        }
        return false;
    }

    // Every click on a link is stopped before it navigates: a navigation would lose
    // the frame. Only real input is reported, so a page script cannot fake a click.
    // A link the host wrote is reported by its ordinal and its href as written: the
    // host takes the target from its own index, whatever a script did to the element.
    // Only a link that a script made itself is reported with the href it has now.
    function onClick(e) {
        const link = linkOf(e.target);
        if (!link) return;
        e.preventDefault();
        if (!e.isTrusted || e.button !== 0 || !host) return;
        reportClick(link);
    }

    function reportClick(link) {
        const written = FrameIndex.writtenLink(link);
        if (written) host.linkClicked(written.ordinal, written.href);
        else host.linkClicked(-1, hrefOf(link));
    }

    // A click of the player's that a renderer ended before it took, at a point of the
    // view, given to the page written anew.
    function clickAt(x, y) {
        const d = doc(), scale = window.devicePixelRatio || 1;
        const link = d && host ? linkOf(d.elementFromPoint(x / scale, y / scale)) : null;
        if (link) reportClick(link);
    }

    // A navigation of the frame loses the host's document; the host writes it into a
    // fresh shell. The page's own handlers never run, so no page can ask to stay when
    // it is cleared. During a batch, the batch itself answers that it was lost.
    function onLeave(e) {
        e.stopImmediatePropagation();
        if (e.target === doc() && !applying && host) host.frameLeaving();
    }

    function stopLeave(e) { e.stopImmediatePropagation(); }

    function onSubmit(e) { e.preventDefault(); }

    function onSelectStart(e) { if (!isEditable(e.target)) e.preventDefault(); }

    function prevent(e) { e.preventDefault(); }

    function onKeyUp(e) {
        if (!e.isTrusted || !host) return;
        const d = doc();
        const el = d ? d.activeElement : null;
        let className = '', value = '';
        if (el) {
            className = el.getAttribute('class') || '';
            if (typeof el.value === 'string') value = el.value;
            else value = el.getAttribute('value') || '';
        }
        host.keyReleased(e.keyCode, className, value);
    }

    function styleText() {
        let css = '*, *::before, *::after { -webkit-user-select: none !important; user-select: none !important; }\n'
            + 'input, textarea, [contenteditable], [contenteditable] * '
            + '{ -webkit-user-select: text !important; user-select: text !important; }\n';
        css += LineBlocks.rule(FrameIndex.pageMayStyle());
        css += SOUND_EMBED_RULE;
        if (overflowXHidden) css += 'html { overflow-x: hidden !important; }\n';
        return css;
    }

    // The view's own rules live in an adopted sheet, so the frame's DOM stays exactly
    // the host's document.
    function adoptSheet(w, d) {
        let entry = sheets.get(w);
        if (!entry) {
            entry = { sheet: new w.CSSStyleSheet(), text: '' };
            sheets.set(w, entry);
        }
        const text = styleText();
        if (entry.text !== text) {
            entry.sheet.replaceSync(text);
            entry.text = text;
        }
        if (!d.adoptedStyleSheets.includes(entry.sheet))
            d.adoptedStyleSheets = d.adoptedStyleSheets.concat([entry.sheet]);
    }

    // A page script's document.open() erases the listeners too: the document's
    // children change, and the guards are back before the next task (a click) runs.
    const reopened = new MutationObserver(function () { guard(); });

    // open() drops the listeners of the frame's document and window; adding the same
    // functions again is harmless, so this runs after every batch.
    function guard() {
        const w = win(), d = doc();
        if (!w || !d) return;
        reopened.observe(d, { childList: true });
        w.addEventListener('click', onClick, true);
        w.addEventListener('auxclick', onClick, true);
        w.addEventListener('submit', onSubmit, true);
        w.addEventListener('keyup', onKeyUp, true);
        w.addEventListener('selectstart', onSelectStart, true);
        w.addEventListener('dragstart', prevent, true);
        w.addEventListener('beforeunload', onLeave, true);
        adoptSheet(w, d);
    }

    function setBgColor(d, color) {
        if (d.body) {
            d.bgColor = color;
            pendingBgColor = null;
        } else {
            pendingBgColor = color;
        }
    }

    const handlers = {
        write(d, op) {
            // Open explicitly, so the guards are in place before the page's scripts run.
            if (d.readyState !== 'loading') {
                if (op.length > 2 && showKept(op[2])) return;
                dropKeptOnSecondPage();
                d.open();
                opened = true;
                guard();
                FrameIndex.reset();
                FrameIndex.writeFresh(d, op[1]);
            } else {
                d.write(op[1]);
            }
            // A script written over the kept frame could reach into it.
            if (kept && !FrameIndex.keepable()) dropKept();
            if (pendingBgColor !== null && d.body) setBgColor(d, pendingBgColor);
        },
        keep(d, op) { keepFrame(d, op[1]); },
        // The host's page written back whole, sent without its text as the view said it
        // holds it: false when it does not any more, and the host sends it whole.
        restore(d, op) { return d.readyState !== 'loading' && showKept(op[1]); },
        close(d) {
            d.close();  // the end of the stream makes the body if the page had none
            if (pendingBgColor !== null && d.body) setBgColor(d, pendingBgColor);
            pendingBgColor = null;
        },
        bgColor(d, op) { setBgColor(d, op[1]); },
        // A move switches all the last one's links off: a run of them comes as one.
        clearHrefs(d, op) { FrameIndex.clearHrefs(op[1]); },
        imageSrc(d, op) { const img = FrameIndex.image(op[1]); if (img) img.setAttribute('src', op[2]); },
        // The scroll lays the page out: finished lines go into their block first, or
        // they would be laid out again once moved.
        scrollBy(d, op) {
            adoptSheet(win(), d);  // the blocks' rule as this batch's writes so far want it
            settle(d);
            win().scrollBy(0, op[1]);
        },
        overflowXHidden() { overflowXHidden = true; },
        activeValue(d, op) {
            const el = d.activeElement;
            if (el && typeof el.value === 'string') el.value = op[1];
        },
        click(d, op) { clickAt(op[1], op[2]); },
    };

    let applying = false;

    // Answers "lost" when a write was ignored: after a navigation attempt the frame's
    // parser has stopped for good, and a write no longer leaves the document loading.
    function apply(ops) {
        applying = true;
        try {
            return applyOps(ops);
        } finally {
            applying = false;
        }
    }

    function applyOps(ops) {
        batchPainted = false;
        opened = false;
        if (shellDamaged()) return 'damaged';
        let d = doc();
        if (!d) return 'lost';
        FrameIndex.watch(d);
        FrameIndex.startBatch();
        let lost = false, missing = false;
        for (let i = 0; i < ops.length; ++i, d = doc()) {
            const op = ops[i];
            try {
                if (op[0] === 'write') {
                    FrameIndex.writing(op[1]);
                    beforePageScripts();
                }
                if (handlers[op[0]](d, op) === false) missing = true;
            } catch (e) {
                console.warn('korvel: ' + op[0] + ' failed: ' + e);
                if (op[0] === 'restore') missing = true;
            }
            if (missing) break;
            if (op[0] === 'write' && doc().readyState !== 'loading') {
                lost = true;
                break;
            }
        }
        guard();
        if (shellDamaged()) return 'damaged';
        if (missing) return 'missing';
        if (!lost) settle(d);
        watchBatchFrame();
        if (lost) return 'lost';
        return kept ? 'kept:' + kept.number : 'ok';
    }

    // A short page just opened (the intro, a quest's first screen) is laid out as it was
    // written: its lines go into blocks once more is written after them, which costs
    // little on a short page, where asking for the page's styles and moving its lines
    // now would have its first frame style it twice.
    const SHORT_PAGE = 64;
    let opened = false;  // by this batch

    function settle(d) {
        if (opened && d.body && d.body.childNodes.length < SHORT_PAGE) return;
        try {
            LineBlocks.settle(d, win(), FrameIndex);
        } catch (e) {
            console.warn('korvel: line blocks failed: ' + e);
        }
    }

    // The shell as it loaded. Page scripts reach it (it shares the frame's origin): one
    // that changed it may hide or take the frame, and the host then loads it again.
    let shell = null;

    function shellText() {
        const sheets = Array.from(document.styleSheets, function (sheet) {
            return Array.from(sheet.cssRules, function (rule) { return rule.cssText; }).join('\n');
        });
        return document.documentElement.outerHTML + '\n' + sheets.join('\n') + '\n'
            + document.adoptedStyleSheets.length;
    }

    // Only a script of the page can change the shell's text, and none can have run
    // before one was written into a frame: the shell's text is first taken then, before
    // that write, and compared from then on.
    function shellDamaged() {
        return document.documentElement !== shell.root || frame.parentNode !== document.body
            || (shell.text !== null && shellText() !== shell.text);
    }

    // Before a write that may run a script of the page: from then on the shell's text is
    // watched and every frame is stripped (nopeers.js) as it is made.
    let pageScripts = false;
    function beforePageScripts() {
        if (pageScripts || !FrameIndex.scriptsMayHaveRun()) return;
        pageScripts = true;
        stripFrame();
        shell.text = shellText();
    }

    // A frame that tried to navigate ignores every later write; only a new frame element
    // recovers. The host replays its snapshot into it right after.
    function replaceFrame() {
        putNewFrame(function (fresh) { frame.replaceWith(fresh); });
    }

    // A new frame element in the place `put` gives it, which becomes the frame.
    function putNewFrame(put) {
        const fresh = document.createElement('iframe');
        fresh.id = frame.id;
        put(fresh);
        frame = fresh;
        pendingBgColor = null;
        if (pageScripts) stripFrame();
    }

    // The game's frame while the menu's page is shown over it: { number, frame, index,
    // menuOpened }. When the host writes that page back whole, the frame shows again as
    // the player left it (scrolled where it was, laid out), instead of the whole page
    // being parsed and laid out anew. Only a page no script has touched is kept.
    let kept = null;
    const KEPT_STYLE = 'position: absolute; left: 0; top: 0; visibility: hidden;';

    // The view changes the shell itself: what the damage check compares with follows.
    function changeShell(change) {
        change();
        if (shell.text !== null) shell.text = shellText();
    }

    function keepFrame(d, number) {
        dropKept();
        if (d.readyState !== 'loading' || !d.body || !FrameIndex.keepable()) return;
        const focused = document.activeElement === frame;
        kept = { number, frame, index: FrameIndex.detach(), menuOpened: false };
        changeShell(function () {
            putNewFrame(function (fresh) {
                frame.id = 'kept';
                frame.setAttribute('style', KEPT_STYLE);
                frame.after(fresh);
            });
        });
        FrameIndex.watch(doc());
        if (focused) win().focus();
    }

    function dropKept() {
        if (!kept) return;
        const old = kept.frame;
        kept = null;
        changeShell(function () { old.remove(); });
    }

    // The menu's own page opens once; another page after it is not the way back.
    function dropKeptOnSecondPage() {
        if (!kept) return;
        if (kept.menuOpened) dropKept();
        else kept.menuOpened = true;
    }

    // True when the frame kept as `number` shows again in place of the current one.
    function showKept(number) {
        if (!kept || kept.number !== number || !kept.frame.isConnected) {
            dropKept();
            return false;
        }
        const back = kept;
        kept = null;
        const d = back.frame.contentDocument;
        if (!d || d.readyState !== 'loading') {
            changeShell(function () { back.frame.remove(); });
            return false;
        }
        const focused = document.activeElement === frame;
        changeShell(function () {
            frame.remove();
            back.frame.id = 'page';
            back.frame.removeAttribute('style');
        });
        frame = back.frame;
        pendingBgColor = null;
        FrameIndex.adopt(back.index);
        resetFields(d);
        if (focused) win().focus();
        return true;
    }

    // Written anew, the page's fields would hold what the page wrote into them, and
    // none would have the focus.
    function resetFields(d) {
        for (const el of d.querySelectorAll('input, textarea, select')) {
            if (el.localName === 'select') {
                el.selectedIndex = -1;
                for (const option of el.options) if (option.defaultSelected) option.selected = true;
                if (el.selectedIndex < 0 && !el.multiple && el.size <= 1) el.selectedIndex = 0;
            } else if (el.type === 'checkbox' || el.type === 'radio') {
                el.checked = el.defaultChecked;
            } else {
                el.value = el.type === 'file' ? '' : el.defaultValue;
            }
        }
        if (d.activeElement && d.activeElement !== d.body) d.activeElement.blur();
    }

    // A script element runs in the page's world at once: reaching the frame's window
    // there through its element strips it (nopeers.js), and the first time the shell's
    // window and every frame's too, before the page's scripts run.
    function stripFrame() {
        const s = document.createElement('script');
        s.textContent = "document.getElementById('" + frame.id + "').contentWindow;";
        document.documentElement.appendChild(s);
        s.remove();
    }

    // The frame's rendering steps (style, layout, paint) follow the animation frame
    // callbacks in the same task; a message posted from one is handled after them.
    const afterFrame = new MessageChannel();
    afterFrame.port1.onmessage = function (e) { if (host) host.shown(e.data); };

    // The engine paints between a batch and a request for its frame, which comes as a
    // task of its own: the batch asks for its frame itself, and a request that finds it
    // painted is answered at once instead of a frame later. The request runs in a task
    // after the one that ran the frame's callbacks, and so after its rendering steps.
    let batchPainted = false;
    let batchNumber = 0;

    function watchBatchFrame() {
        const number = ++batchNumber;
        requestAnimationFrame(function () { if (number === batchNumber) batchPainted = true; });
        requestIdleCallback(FrameIndex.catchUp);
    }

    // Reports `ticket` once the next frame, with everything applied so far, is painted.
    function whenShown(ticket) {
        if (batchPainted && host) {
            host.shown(ticket);
            return;
        }
        requestAnimationFrame(function () { afterFrame.port2.postMessage(ticket); });
    }

    function start() {
        frame = document.getElementById('page');
        // The body is the one element of the shell that can host a shadow tree, and a page
        // script's would take the frame out of the page without touching the shell's markup.
        // The view's own, which shows the body's children as they are, leaves no room for one.
        document.body.attachShadow({ mode: 'closed' }).appendChild(document.createElement('slot'));
        shell = { root: document.documentElement, text: null };
        window.addEventListener('selectstart', onSelectStart, true);
        window.addEventListener('dragstart', prevent, true);
        window.addEventListener('keyup', onKeyUp, true);
        window.addEventListener('beforeunload', stopLeave, true);
        new QWebChannel(qt.webChannelTransport, function (channel) {
            host = channel.objects.bridge;
            host.shellReady();
        });
    }

    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();

    return { apply, replaceFrame, whenShown, doc, win };
})();
