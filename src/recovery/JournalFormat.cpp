/*
 * Encodes journal records and reads them back. Headers, edits and save marks are framed in one
 * buffer, while a snapshot is framed around a text that stays where it lies. The reader walks the
 * records front to back, uses a payload only after its check agrees, and stops at the first record
 * it cannot accept. The edits and snapshot it returns are views into the caller's bytes, which
 * must outlive them.
 */
#include "recovery/JournalFormat.h"

#include "file/ContentHash.h"

#include <algorithm>
#include <cstring>

namespace journal {

namespace {

// Shifting fixes the byte order whatever the machine's own: 0x0102 goes out as 02 01 00 00.
void putU32(std::string &out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

void putU64(std::string &out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

void putString(std::string &out, std::string_view s) {
    putU32(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}

// The fixed fields that lead a payload of each type; the rest is its bytes.
size_t leadSize(char type, size_t payload) {
    // The min keeps the split inside a payload shorter than its fixed fields: an edit record with
    // 3 payload bytes has a lead of 3, not 8.
    switch (type) {
    case EditType: return std::min<size_t>(8, payload);
    case SnapshotType: return std::min<size_t>(1, payload);
    default: return payload;
    }
}

// Hashed in two parts (type, length and lead fields, then the bytes), so that
// a snapshot is checked straight from the text without copying it.
uint32_t check(std::string_view lead, SplitText body) {
    ContentHash h;
    h.add(lead);
    h.add(body.first);
    h.add(body.second);
    return static_cast<uint32_t>(h.value());
}

// Needs at least the 5 bytes of type and length, or the subtraction wraps; read ensures this by
// its RecordOverhead test.
uint32_t check(std::string_view framed) {
    const size_t lead = 5 + leadSize(framed[0], framed.size() - 5);
    return check(framed.substr(0, lead), framed.substr(lead));
}

// Starts a record of a known payload length; finishRecord adds its check.
size_t beginRecord(std::string &out, char type, size_t payload) {
    // An offset rather than a pointer marks the record, because out may move as it grows.
    const size_t start = out.size();
    out.reserve(start + RecordOverhead + payload);
    out.push_back(type);
    putU32(out, static_cast<uint32_t>(payload));
    return start;
}

void finishRecord(std::string &out, size_t start) {
    // Everything from start to the end of out counts as the record, so nothing else may be
    // appended in between. The check is computed before putU32 grows out, while the view is still
    // valid.
    putU32(out, check(std::string_view(out).substr(start)));
}

// Reads fields of a payload front to back; any read past its end fails it.
class Fields {
public:
    explicit Fields(std::string_view bytes) : rest_(bytes) {}
    bool ok() const { return ok_; }
    std::string_view rest() const { return rest_; }

    // A failed read yields 0, which looks like a real value, so callers must ask ok() before they
    // trust what they read.
    uint64_t number(int size) {
        if (!take(static_cast<size_t>(size)))
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint64_t{static_cast<unsigned char>(taken_[static_cast<size_t>(i)])} << (8 * i);
        return v;
    }
    std::string_view string() {
        const uint64_t n = number(4);
        return take(static_cast<size_t>(n)) ? taken_ : std::string_view();
    }

private:
    bool take(size_t n) {
        // A failure sticks: later reads fail too, even if they would fit, so one ok() after the
        // last field covers them all.
        if (!ok_ || n > rest_.size()) {
            ok_ = false;
            return false;
        }
        taken_ = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    std::string_view rest_, taken_;
    bool ok_ = true;
};

// The fields must be read in the order appendHeader writes them. Flag bits other than the lowest,
// and bytes after the code page, are ignored.
std::optional<Header> parseHeader(std::string_view payload) {
    Fields f(payload);
    Header h;
    const uint64_t version = f.number(4);
    const uint64_t flags = f.number(1);
    h.untitled = (flags & 1) != 0;
    h.startedMs = static_cast<int64_t>(f.number(8));
    h.name = std::string(f.string());
    h.baseFileSize = static_cast<int64_t>(f.number(8));
    h.baseMtimeMs = static_cast<int64_t>(f.number(8));
    h.baseLength = static_cast<int64_t>(f.number(8));
    h.baseHash = f.number(8);
    h.codePage = std::string(f.string());
    if (!f.ok() || version != FormatVersion || h.baseLength < 0 || h.baseLength > TextDocument::MaxLength)
        return std::nullopt;
    return h;
}

} // namespace

uint64_t TextHash(SplitText text) {
    ContentHash h;
    h.add(text.first);
    h.add(text.second);
    return h.value();
}

void appendMagic(std::string &out) { out.append(Magic); }

void appendHeader(std::string &out, const Header &header) {
    std::string payload;
    putU32(payload, FormatVersion);
    payload.push_back(header.untitled ? 1 : 0);
    putU64(payload, static_cast<uint64_t>(header.startedMs));
    putString(payload, header.name);
    putU64(payload, static_cast<uint64_t>(header.baseFileSize));
    putU64(payload, static_cast<uint64_t>(header.baseMtimeMs));
    putU64(payload, static_cast<uint64_t>(header.baseLength));
    putU64(payload, header.baseHash);
    putString(payload, header.codePage);
    const size_t start = beginRecord(out, HeaderType, payload.size());
    out.append(payload);
    finishRecord(out, start);
}

void appendEdit(std::string &out, uint32_t position, uint32_t removed, std::string_view inserted) {
    // The 8 is position and removed, 4 bytes each: inserting "abc" makes a payload of 11 and a
    // record of 20 bytes.
    const size_t start = beginRecord(out, EditType, 8 + inserted.size());
    putU32(out, position);
    putU32(out, removed);
    out.append(inserted);
    finishRecord(out, start);
}

void appendSnapshot(std::string &out, LineBreak style, std::string_view text) {
    SnapshotFrame frame = snapshotFrame(style, text);
    out += frame.lead;
    out.append(text);
    out += frame.check;
}

void appendSaveMark(std::string &out, bool began) {
    // Both words have six letters, which SaveMarkSize relies on.
    const std::string_view word = began ? "saving" : "failed";
    const size_t start = beginRecord(out, SaveMarkType, word.size());
    out.append(word);
    finishRecord(out, start);
}

bool EndsSaving(std::string_view tail) {
    if (tail.size() < SaveMarkSize)
        return false;
    // Comparing the whole record, check included, means a "failed" mark or any later edit at the
    // end gives false.
    std::string mark;
    appendSaveMark(mark, true);
    return tail.substr(tail.size() - SaveMarkSize) == mark;
}

SnapshotFrame snapshotFrame(LineBreak style, SplitText text) {
    SnapshotFrame frame;
    frame.lead.push_back(SnapshotType);
    // The 1 is the style byte: a text of 100 bytes is declared as 101.
    putU32(frame.lead, static_cast<uint32_t>(1 + text.size()));
    frame.lead.push_back(static_cast<char>(style == LineBreak::CrLf ? 0 : style == LineBreak::Lf ? 1 : 2));
    // The lead is 6 bytes here, type, length and style, the same split that leadSize gives when
    // the record is read back.
    putU32(frame.check, check(frame.lead, text));
    return frame;
}

Reading read(std::string_view bytes) {
    Reading r;
    // No bytes at all or "QLJ" is a magic cut short and counts as empty; "XYZ" falls through to
    // the next test and is refused.
    if (bytes.size() < Magic.size() && Magic.substr(0, bytes.size()) == bytes) {
        r.status = Reading::Status::Empty;
        return r;
    }
    if (bytes.substr(0, Magic.size()) != Magic)
        return r;
    size_t at = Magic.size();
    bool first = true;
    while (at < bytes.size()) {
        const std::string_view rest = bytes.substr(at);
        if (rest.size() < RecordOverhead)
            break;
        Fields frame(rest.substr(1, 4));
        const uint64_t length = frame.number(4);
        // Subtracting from the size, known to be at least 9, cannot wrap: with 29 bytes left, a
        // payload of up to 20 fits.
        if (length > rest.size() - RecordOverhead)
            break;
        const std::string_view framed = rest.substr(0, 5 + length);
        Fields tail(rest.substr(5 + length, 4));
        if (tail.number(4) != check(framed))
            break;
        const char type = rest[0];
        const std::string_view payload = framed.substr(5);
        if (first) {
            // Only the first record may be a header; a later one reaches the unknown-type branch
            // and ends the reading.
            std::optional<Header> header = type == HeaderType ? parseHeader(payload) : std::nullopt;
            if (!header)
                return r; // refused
            r.header = std::move(*header);
            first = false;
        } else if (type == EditType) {
            Fields f(payload);
            Edit e;
            e.position = static_cast<uint32_t>(f.number(4));
            e.removed = static_cast<uint32_t>(f.number(4));
            if (!f.ok())
                break;
            // Empty for an edit that only removes text.
            e.inserted = f.rest();
            r.edits.push_back(e);
        } else if (type == SnapshotType) {
            if (payload.empty() || static_cast<unsigned char>(payload[0]) > 2)
                break;
            const int style = payload[0];
            r.snapshot = Snapshot{style == 0 ? LineBreak::CrLf : style == 1 ? LineBreak::Lf : LineBreak::Cr,
                                  payload.substr(1)};
            // Earlier edits have positions in a text the snapshot replaces, so replaying them on
            // it would be wrong.
            r.edits.clear();
        } else if (type == SaveMarkType) {
            // Nothing for the text.
        } else {
            break; // a type this version does not know: treat as damage
        }
        // Reached only by an accepted record, so each break above leaves soundBytes at the end of
        // the last good one.
        at += RecordOverhead + length;
        r.soundBytes = at;
    }
    if (first) {
        // Cut before the header was whole: nothing was ever kept in it.
        const std::string_view rest = bytes.substr(at);
        // A header record declaring 200 bytes with 50 present was cut, so the status is Empty. One
        // that is all there but fails its check or its parsing stays Refused.
        const bool cut = rest.size() < RecordOverhead ||
                         Fields(rest.substr(1, 4)).number(4) > rest.size() - RecordOverhead;
        if (cut && (rest.empty() || rest[0] == HeaderType))
            r.status = Reading::Status::Empty;
        return r;
    }
    r.status = r.soundBytes == bytes.size() ? Reading::Status::Whole : Reading::Status::CutTail;
    return r;
}

} // namespace journal
