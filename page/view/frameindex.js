// The frame's links and images, indexed by the view itself the way the host indexes
// them: the anchors and areas that still carry an href, and every image, each in
// document order. document.links and document.images are live collections: each write
// and each removed href throws their cache away, so the next index walks the whole
// document, and a page that is never cleared would make every move slower than the
// last. Here an index costs the same on any page, and taking in new elements costs
// what the batch wrote. Runs in the view's isolated world, before bridge.js.
'use strict';

const FrameIndex = (function () {
    const HTML_NS = 'http://www.w3.org/1999/xhtml';
    const options = { childList: true, subtree: true };
    const observer = new MutationObserver(takeIn);
    let watched = null;        // the document observed
    let links = [];            // anchors and areas that still carry an href
    let images = [];           // every img, cleared or not
    let seen = new WeakSet();  // every element ever indexed: none enters twice

    function isHtml(el, name) { return el.namespaceURI === HTML_NS && el.localName === name; }
    function isLink(el) { return (isHtml(el, 'a') || isHtml(el, 'area')) && el.hasAttribute('href'); }

    function consider(el, found) {
        if (seen.has(el) || !el.isConnected || el.ownerDocument !== watched) return;
        if (isLink(el) || isHtml(el, 'img')) {
            seen.add(el);
            found.push(el);
        }
    }

    // A parser inserts each element on its own, while it is still empty, so the
    // records name every element it made, in the order the host indexes them. A script
    // may insert a whole subtree: what only a search below an added element finds is
    // put into document order with the rest (comparing positions walks the siblings,
    // which is why parsed batches skip it).
    function takeIn(records) {
        const found = [];
        for (const record of records)
            for (const node of record.addedNodes)
                if (node.nodeType === 1) consider(node, found);
        const parsed = found.length;
        for (const record of records) {
            for (const node of record.addedNodes) {
                if (node.nodeType !== 1 || !node.firstElementChild) continue;
                for (const el of node.querySelectorAll('a[href], area[href], img')) consider(el, found);
            }
        }
        if (found.length > parsed)
            found.sort(function (a, b) { return a.compareDocumentPosition(b) & 4 ? -1 : 1; });
        for (const el of found) (isHtml(el, 'img') ? images : links).push(el);
    }

    // The document the elements live in: a new frame brings a new one.
    function watch(d) {
        if (d === watched) return;
        observer.disconnect();
        watched = d;
        reset();
    }

    // open() empties the document: whatever it held or had queued is gone.
    function reset() {
        observer.takeRecords();
        links = [];
        images = [];
        seen = new WeakSet();
        if (watched) observer.observe(watched, options);
    }

    // Elements the parser inserted earlier in this batch, before an index names them.
    function sync() { takeIn(observer.takeRecords()); }

    // The host clears from the last link back: popping is the usual case.
    function clearHref(index) {
        sync();
        const link = links[index];
        if (!link) return;
        link.removeAttribute('href');
        if (index === links.length - 1) links.pop();
        else links.splice(index, 1);
    }

    function image(index) {
        sync();
        return images[index] || null;
    }

    return { watch, reset, clearHref, image };
})();
