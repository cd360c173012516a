// The frame's links and images, indexed by the view itself the way the host indexes
// them: the anchors and areas that still carry an href, and every image, in the order
// their start tags were written. document.links and document.images are live
// collections: each write and each removed href throws their cache away, so the next
// index walks the whole document, and a page that is never cleared would make every
// move slower than the last. Here an index costs the same on any page, and taking in
// new elements costs what was written since. It also keeps what the line blocks must
// know of: the page's <link> elements, whose style sheets load in the background, and
// its frames and plugins, which reload when moved. Runs in the view's isolated world,
// before bridge.js.
'use strict';

const FrameIndex = (function () {
    const HTML_NS = 'http://www.w3.org/1999/xhtml';
    // Changes of an href are watched only to know what the parser wrote, which a script
    // may have changed before the records are taken in.
    const options = { childList: true, subtree: true, attributes: true, attributeFilter: ['href'],
                      attributeOldValue: true };
    // Records wait until an index is needed: a page whose links are never switched
    // off costs nothing more per write than the records themselves.
    let pending = [];
    const observer = new MutationObserver(function (records) { pending.push(records); });
    let watched = null;        // the document observed
    let links = [];            // anchors and areas that still carry an href
    let images = [];           // every img, cleared or not
    // The links the page's parser made, in the order the host indexes them (cleared or
    // not): each one's ordinal there and its href as written. What a script does to
    // the element later changes neither.
    let written = new WeakMap();
    let writtenCount = 0;
    let firstHref = new WeakMap(); // an href changed before its element was taken in
    // The elements indexed: none enters twice. A link leaves it when switched off, as
    // without its href it can never come back.
    let seen = new WeakSet();
    let sheetLinks = [];       // <link> elements
    let embedded = [];         // frames, objects and embeds
    const EMBEDDED = new Set(['iframe', 'frame', 'object', 'embed']);
    // Everything consider() keeps, as a search below an element inserted whole.
    const KEPT = ['a[href]', 'area[href]', 'img', 'link'].concat(Array.from(EMBEDDED)).join(', ');
    // A batch's own records need not be taken in before its frame when nothing but the
    // parser made them: no script of the page ever ran in the frame's window (none could
    // have been written: no script, handler, custom element, frame, plugin or foreign
    // content, whose scripts could run while the batch works), nothing was pending when
    // the batch began, and it wrote no <link>. Then they hold nothing the line blocks ask
    // for, and they are taken in once the frame is painted.
    const MAY_RUN_SCRIPT = /<(script|iframe|frame|object|embed|svg|math|template)[\s/>]|<[a-z][^\s/>]*-|[\s/"'](on[a-z]+|is)\s*=/i;
    const LINK_TAG = /<link[\s/>]/i;
    // What else keeps a window's page from being set aside and shown again later.
    const STOPS_KEEPING = /<(video|audio|meta|frameset|applet)[\s/>]/i;
    // What brings style sheets of the page's own (a script may add them too).
    const MAY_STYLE = /<(style|link)[\s/>]/i;
    let scriptsMayRun = false;  // for the window watched
    let keepBlocked = false;    // for the window watched (see keepable())
    let mayStyle = false;       // for the window watched (see pageMayStyle())
    let parsedOnly = false;     // this batch's records so far
    let writtenTail = '';       // the end of the last write: a tag may go on in the next

    function consider(el, found) {
        const name = el.localName;
        if ((name === 'link' || EMBEDDED.has(name)) && el.namespaceURI === HTML_NS && !seen.has(el)) {
            seen.add(el);
            (name === 'link' ? sheetLinks : embedded).push(el);
        }
        if (name !== 'a' && name !== 'img' && name !== 'area') return;
        if (el.namespaceURI !== HTML_NS || seen.has(el) || !el.isConnected || el.ownerDocument !== watched) return;
        if (name === 'img' || hrefAsWritten(el) !== null) {
            seen.add(el);
            found.push(el);
        }
    }

    // A parser inserts each element on its own, while it is still empty, so the
    // records name every element it made, in the order the host indexes them (also
    // where it moves them, as in front of a table). A script may insert a whole
    // subtree: what only a search below an added element finds is put into document
    // order with the rest; comparing positions walks siblings, so parsed pages skip it.
    function hrefAsWritten(el) {
        return firstHref.has(el) ? firstHref.get(el) : el.getAttribute('href');
    }

    function takeIn(recordLists) {
        const found = [], containers = [];
        for (const records of recordLists) {
            for (let i = 0; i < records.length; ++i) {
                if (records[i].type === 'attributes') {
                    const target = records[i].target;
                    if (!seen.has(target) && !written.has(target) && !firstHref.has(target))
                        firstHref.set(target, records[i].oldValue);
                }
            }
        }
        for (const records of recordLists) {
            for (let i = 0; i < records.length; ++i) {
                const added = records[i].addedNodes;
                for (let j = 0; j < added.length; ++j) {
                    const node = added[j];
                    if (node.nodeType !== 1) continue;
                    consider(node, found);
                    if (node.firstElementChild) containers.push(node);
                }
            }
        }
        const parsed = found.length;
        for (const node of containers)
            for (const el of node.querySelectorAll(KEPT)) consider(el, found);
        if (found.length > parsed)
            found.sort(function (a, b) { return a.compareDocumentPosition(b) & 4 ? -1 : 1; });
        for (const el of found) {
            if (el.localName === 'img') {
                images.push(el);
            } else {
                links.push(el);
                written.set(el, { ordinal: writtenCount++, href: hrefAsWritten(el) });
            }
        }
    }

    function sync() {
        pending.push(observer.takeRecords());
        const lists = pending;
        pending = [];
        takeIn(lists);
    }

    // The document the elements live in: a new frame brings a new one.
    function watch(d) {
        if (d === watched) return;
        observer.disconnect();
        watched = d;
        scriptsMayRun = false;
        keepBlocked = false;
        mayStyle = false;
        reset();
    }

    function startBatch() {
        const early = observer.takeRecords();
        if (early.length) pending.push(early);
        parsedOnly = !scriptsMayRun && pending.length === 0;
    }

    // Before `text` is written into the document.
    function writing(text) {
        const seen = writtenTail + text;
        const open = text.lastIndexOf('<');
        writtenTail = seen.slice(Math.max(0, Math.min(open < 0 ? seen.length : writtenTail.length + open,
                                                      seen.length - 64)));
        if (MAY_RUN_SCRIPT.test(seen)) scriptsMayRun = true;
        if (scriptsMayRun || STOPS_KEEPING.test(seen)) keepBlocked = true;
        if (scriptsMayRun || MAY_STYLE.test(seen)) mayStyle = true;
        if (scriptsMayRun || LINK_TAG.test(seen)) parsedOnly = false;
    }

    // open() empties the document: whatever it held or had queued is gone.
    function reset() {
        observer.takeRecords();
        pending = [];
        parsedOnly = false;
        links = [];
        images = [];
        written = new WeakMap();
        writtenCount = 0;
        firstHref = new WeakMap();
        seen = new WeakSet();
        sheetLinks = [];
        embedded = [];
        if (watched) observer.observe(watched, options);
    }

    // Whether the watched window's document can be set aside and shown again later
    // exactly as writing it anew would show it: no script ever ran in the window, and
    // nothing written into it plays, reloads or navigates.
    function keepable() { return !keepBlocked; }

    // Whether a script may ever have run in the watched window (its timers outlive its
    // page), and whether its page may ever have had rules of its own: until then only
    // the view's own rules apply.
    function scriptsMayHaveRun() { return scriptsMayRun; }
    function pageMayStyle() { return mayStyle; }

    // Hands over the index of the watched document, which is set aside, and watches
    // nothing until the next watch().
    function detach() {
        sync();
        observer.disconnect();
        const state = { watched, links, images, written, writtenCount, firstHref, seen, sheetLinks, embedded,
                        scriptsMayRun, keepBlocked, mayStyle, writtenTail };
        watched = null;
        reset();
        return state;
    }

    // Takes back the index detach() handed over, for its document written anew: there
    // the links cleared before are plain text, so the live ones are numbered afresh.
    function adopt(state) {
        observer.disconnect();
        ({ watched, images, firstHref, seen, sheetLinks, embedded, scriptsMayRun, keepBlocked, mayStyle,
           writtenTail } = state);
        parsedOnly = false;
        links = state.links;
        written = new WeakMap();
        for (let i = 0; i < links.length; ++i) {
            const before = state.written.get(links[i]);
            written.set(links[i], { ordinal: i, href: before ? before.href : links[i].getAttribute('href') });
        }
        writtenCount = links.length;
        pending = [];
        observer.observe(watched, options);
    }

    // The host clears from the last link back: popping is the usual case. A run of
    // clears (a move switches all the last one's links off) is taken as one.
    function clearHrefs(indices) {
        sync();
        // Only these removals follow, as sync() took everything before them: unrecorded,
        // they cost no record each.
        observer.disconnect();
        try {
            for (const index of indices) {
                const link = links[index];
                if (!link) continue;
                link.removeAttribute('href');
                seen.delete(link);
                if (index === links.length - 1) links.pop();
                else links.splice(index, 1);
            }
        } finally {
            observer.observe(watched, options);
        }
    }

    // What the parser wrote for a link element: { ordinal, href }, or null for a link
    // that a script made (or gave an href) itself.
    function writtenLink(el) {
        sync();
        return written.get(el) || null;
    }

    function image(index) {
        sync();
        return images[index] || null;
    }

    // What a write into a freshly opened document can hold for one search after it to
    // index it: nothing that runs a script or loads a document while the parser works
    // (where a script could change what it wrote), and nothing the parser puts out of
    // the order it was written in (content moved in front of a table), and no custom
    // element, whose code a script of the page before may have defined. Anything else
    // is taken in from the records as usual.
    const UNSAFE_FOR_ONE_PASS =
        /<(script|table|svg|math|iframe|frame|object|embed|template)[\s/>]|<[a-z][^\s/>]*-|\s(on[a-z]+|is)\s*=/i;

    // Writes `text` into `d` just opened and indexes it: on a page that may be the whole
    // saved game, one search costs a fraction of taking in a record for every node.
    function writeFresh(d, text) {
        if (d !== watched || links.length || images.length || UNSAFE_FOR_ONE_PASS.test(text)) {
            d.write(text);
            return;
        }
        observer.disconnect();
        try {
            d.write(text);
        } finally {
            const found = [];
            for (const el of d.querySelectorAll(KEPT)) consider(el, found);
            for (const el of found) {
                if (el.localName === 'img') {
                    images.push(el);
                } else {
                    links.push(el);
                    written.set(el, { ordinal: writtenCount++, href: el.getAttribute('href') });
                }
            }
            observer.observe(watched, options);
        }
    }

    // Runs `move`, which only moves elements already in the document, without taking
    // them in again.
    function quietly(move) {
        if (parsedOnly) pending.push(observer.takeRecords());
        else sync();
        observer.disconnect();
        try {
            move();
        } finally {
            observer.observe(watched, options);
        }
    }

    // The page's own style sheets: 'none', 'loaded', or 'loading' while a linked
    // sheet has not arrived (one that never loads stays so).
    function pageStyles(d) {
        if (!parsedOnly) sync();
        for (const link of sheetLinks)
            if (link.isConnected && /(^|\s)stylesheet(\s|$)/i.test(link.rel) && !link.sheet) return 'loading';
        // The view's own sheet is adopted, and the engine lists adopted sheets too.
        for (const sheet of d.styleSheets)
            if (!d.adoptedStyleSheets.includes(sheet)) return 'loaded';
        return d.adoptedStyleSheets.length > 1 ? 'loaded' : 'none';
    }

    // The frames and plugins written so far (some may have been taken out since).
    function embeddedElements() {
        if (!parsedOnly) sync();
        return embedded;
    }

    return { watch, reset, writeFresh, clearHrefs, writtenLink, image, quietly, pageStyles, embeddedElements,
             startBatch, writing, catchUp: sync, keepable, scriptsMayHaveRun, pageMayStyle, detach, adopt };
})();
