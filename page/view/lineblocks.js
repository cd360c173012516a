// A page that is never cleared grows as one paragraph: text, links and line breaks
// written straight into the body, move after move. The browser lays out a paragraph
// as a whole, so every append would cost as much as the page's whole history. After
// each batch the view moves the finished lines of the body (everything up to its last
// line break or block) into a block of their own. A block that begins where a line
// begins shows exactly as the paragraph's next line would, and a finished block is
// not laid out again when more is written below it. Blocks are gathered into groups
// of GROUP, so that the body itself keeps few children however long the page grows.
// The block element takes nothing from the page's rules (all: unset) and only shows
// as a block; on a page with no rules of its own nothing else applies to it, and the
// reset, which makes styling every line under a block dearer, is left out. The host's
// document is unchanged: the view's DOM is that document with these blocks around runs
// of the body's children. Runs in the view's isolated world, before bridge.js.
'use strict';

const LineBlocks = (function () {
    const NAME = 'korvel-lines';
    const HTML_NS = 'http://www.w3.org/1999/xhtml';
    const GROUP = 64;
    function rule(pageStyled) {
        return NAME + ' { ' + (pageStyled ? 'all: unset !important; ' : '') + 'display: block !important; }\n';
    }
    // The body the state below belongs to; the last child of it known to have no line
    // end between itself and the last group (a run that never ends a line is looked at
    // once, not at every batch); the group that takes the next blocks.
    let body = null;
    let scanned = null;
    let lastGroup = null;

    function isBlock(node) {
        return node.nodeType === 1 && node.localName === NAME && node.namespaceURI === HTML_NS;
    }

    // Elements that are blocks unless the page's rules say otherwise: only these are
    // asked for their style.
    const BLOCK_TAGS = new Set(['address', 'article', 'aside', 'blockquote', 'center', 'dd', 'details',
        'dir', 'div', 'dl', 'dt', 'fieldset', 'figcaption', 'figure', 'footer', 'form', 'h1', 'h2', 'h3',
        'h4', 'h5', 'h6', 'header', 'hr', 'li', 'listing', 'main', 'menu', 'nav', 'ol', 'p', 'pre',
        'section', 'table', 'ul', 'xmp']);
    const BLOCK_DISPLAYS = new Set(['block', 'list-item', 'table', 'flex', 'grid', 'flow-root']);

    // What its name alone says may end a line.
    function mayEndLine(node) {
        return node.nodeType === 1 && node.namespaceURI === HTML_NS
            && (node.localName === 'br' || BLOCK_TAGS.has(node.localName));
    }

    // A line ends after a line break and after a block in the flow. On a page without
    // style sheets of its own, an element with no style, hidden or align attribute
    // shows as its name says, and asking for its style would lay out what was just
    // written only to lay it out again once moved.
    function endsLine(node, w, plain) {
        if (!mayEndLine(node)) return false;
        const name = node.localName, isBreak = name === 'br';
        if (plain && !node.hasAttribute('style') && !node.hasAttribute('hidden') && !node.hasAttribute('align'))
            return true;
        const style = w.getComputedStyle(node);
        if (isBreak) return style.display !== 'none';
        return BLOCK_DISPLAYS.has(style.display) && style.float === 'none'
            && (style.position === 'static' || style.position === 'relative' || style.position === 'sticky');
    }

    // The child of the body that holds `node`, or null.
    function topOf(node, b) {
        for (; node && node.parentNode !== b; node = node.parentNode);
        return node;
    }

    function within(node, first, last) {
        return (node === first || (first.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0)
            && (node === last || (node.compareDocumentPosition(last) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0);
    }

    // Moving an element out of the document and back reloads a frame or a plugin in
    // it and takes the focus from a field. The last child of the run that holds one
    // of them, or null: the block begins after it. A sound or a video moved within one
    // task plays on.
    function lastFixed(d, b, index, first, last) {
        let fixed = null;
        const held = index.embeddedElements().slice();
        if (d.activeElement && d.activeElement !== b) held.push(d.activeElement);
        for (const el of held) {
            const top = el.isConnected ? topOf(el, b) : null;
            if (top && within(top, first, last) && (!fixed || within(top, fixed, last))) fixed = top;
        }
        return fixed;
    }

    // Wraps the body's children from the last group up to the last line end. An element
    // the parser still has open can only be that last block: it goes on writing into
    // it, and what it writes after it lands after the group, as it should. The view's
    // index of links and images does not see the move as new content. Only the end of
    // the body is looked at, and the nodes move in one step, so a batch costs what it
    // wrote, even when it wrote a whole long page at once.
    function settle(d, w, index) {
        const b = d.body;
        if (!b || b.localName !== 'body') return;
        if (b !== body) {
            // A body shown again (a frame kept aside) has its groups already.
            body = b;
            scanned = null;
            lastGroup = b.lastChild;
            while (lastGroup && !isBlock(lastGroup)) lastGroup = lastGroup.previousSibling;
        }
        if (scanned && scanned.parentNode !== b) scanned = null;
        // The page's styles are looked at once a line may end. What a sheet still
        // loading will do to the lines is not known yet.
        let styles = null;
        let end = b.lastChild;
        for (; end && end !== scanned && !isBlock(end); end = end.previousSibling) {
            if (!mayEndLine(end)) continue;
            if (styles === null) styles = index.pageStyles(d);
            if (styles === 'loading') return;
            if (endsLine(end, w, styles === 'none')) break;
        }
        if (!end || end === scanned || isBlock(end)) {
            scanned = b.lastChild;
            return;
        }
        const plain = styles === 'none';
        // The run begins after the last group; a page script may have moved that.
        let start;
        if (!lastGroup) {
            start = b.firstChild;
        } else if (lastGroup.parentNode === b) {
            start = lastGroup.nextSibling;
        } else {
            for (start = end; start.previousSibling && !isBlock(start.previousSibling);) start = start.previousSibling;
        }
        // A block must begin where a line begins: after the run's start, or after the
        // first line end that follows something that cannot move.
        const fixed = lastFixed(d, b, index, start, end);
        if (fixed) {
            if (fixed === end) return;
            let node = fixed.nextSibling;
            while (node !== end && !endsLine(node, w, plain)) node = node.nextSibling;
            if (node === end) return;
            start = node.nextSibling;
        }
        const joins = lastGroup && lastGroup.parentNode === b && lastGroup.nextSibling === start
            && lastGroup.childElementCount < GROUP;
        index.quietly(function () {
            const after = end.nextSibling;
            const range = d.createRange();
            range.setStartBefore(start);
            range.setEndAfter(end);
            const block = d.createElementNS(HTML_NS, NAME);
            block.appendChild(range.extractContents());
            if (!joins) {
                lastGroup = d.createElementNS(HTML_NS, NAME);
                b.insertBefore(lastGroup, after);
            }
            lastGroup.appendChild(block);
            scanned = b.lastChild !== lastGroup ? b.lastChild : null;
        });
    }

    return { settle, isBlock, rule };
})();
