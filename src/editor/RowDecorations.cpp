/*
 * Collects the decorations of the rows shown and keeps them until the rows change or the answers
 * are marked stale. Setting a decorator marks them stale; the next update reads each row once and
 * lets every decorator append to one list. That list runs by row, then by the order decorators
 * were last set.
 */
#include "editor/RowDecorations.h"

#include "text/TextDocument.h"

#include <algorithm>
#include <string>

void RowDecorations::set(const std::string &name, int context, RowDecorator decorator) {
    std::erase_if(entries_, [&name](const Entry &e) { return e.name == name; });
    if (decorator)
        entries_.push_back({name, std::max(0, context), std::move(decorator)});
    valid_ = false;
    if (entries_.empty())
        found_.clear(); // update() is not called without decorators
}

void RowDecorations::update(const TextDocument &doc, const std::vector<Range> &rows) {
    // Only the ranges are compared, so an edit that leaves them equal needs invalidate() first.
    if (valid_ && rows == rows_)
        return;
    valid_ = true;
    rows_ = rows;
    found_.clear();
    if (entries_.empty())
        return;
    int context = 0;
    for (const Entry &e : entries_)
        context = std::max(context, e.context);
    std::string bytes;
    for (const Range &r : rows) {
        // One read a row, with the widest context asked for; each decorator
        // sees its own part of it.
        const int line = doc.lineOf(r.start);
        const int lineStart = doc.lineStart(line);
        const int lineEnd = doc.lineEnd(line);
        const int from = std::max(lineStart, r.start - context);
        const int to = std::min(lineEnd, std::max(r.start, r.end) + context);
        bytes.resize(static_cast<size_t>(std::max(0, to - from)));
        doc.copyTo(from, static_cast<int>(bytes.size()), bytes.data());
        for (const Entry &e : entries_) {
            // With from 250, a row at 300 to 380 and context 10, this decorator gets 290 to 390,
            // offset 40 in bytes.
            const int a = std::max(from, r.start - e.context);
            const int b = std::min(to, std::max(r.start, r.end) + e.context);
            // row.text points into bytes, which the next row overwrites, so a decorator must not
            // keep it.
            DecoratedRow row{r.start, r.end, a, std::string_view(bytes).substr(size_t(a - from), size_t(b - a)),
                             a == lineStart, b == lineEnd};
            e.decorate(row, found_);
        }
    }
}
