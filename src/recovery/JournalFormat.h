#pragma once
// The recovery journal's file format: what is needed to rebuild a document's
// text after a crash. All numbers little-endian.
//
//   file    = magic "QLJRNL1\n", then records
//   record  = type (1 byte), payload length (u32), payload, check (u32: the
//             low half of ContentHash over type, length and payload)
//   'H'     header, always first: format version (u32), flags (u8, 1 =
//             untitled), started (i64 ms since the epoch), name (u32 length +
//             UTF-8 bytes: the file's path, or the untitled document's name),
//             the base as opened or last saved: file size (i64), modification
//             time (i64 ms), text length (i64) and ContentHash of the text as
//             the editor holds it (u64, TextHash), and the file's code page (u32 length +
//             bytes, as the document session names it)
//   'E'     edit: position (u32), bytes removed (u32), the bytes inserted
//   'S'     snapshot: line-break style (u8: 0 CR LF, 1 LF, 2 CR), then the
//             whole text; everything before it is obsolete
//   'V'     save mark: "saving" (a save of the text as journaled begins) or
//             "failed" (it did not finish); changes nothing in the text
//
// A record whose check fails, or that the file ends inside, is a cut or
// damaged tail: the reader keeps what came before it. A file without a sound
// header is foreign and refused.

#include "text/SplitText.h"
#include "text/TextDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

inline constexpr std::string_view Magic = "QLJRNL1\n";
inline constexpr uint32_t FormatVersion = 1;
inline constexpr char HeaderType = 'H';
inline constexpr char EditType = 'E';
inline constexpr char SnapshotType = 'S';
inline constexpr char SaveMarkType = 'V';
// Type, length and check around each payload.
inline constexpr size_t RecordOverhead = 9;

struct Header {
    bool untitled = true;
    int64_t startedMs = 0;
    std::string name;       // UTF-8
    int64_t baseFileSize = -1; // -1: no file (untitled)
    int64_t baseMtimeMs = 0;
    int64_t baseLength = 0;    // the text as the editor held it when the journal began
    uint64_t baseHash = 0;
    std::string codePage;
};

struct Edit {
    uint32_t position = 0;
    uint32_t removed = 0;
    std::string_view inserted;
};

struct Snapshot {
    LineBreak style = LineBreak::CrLf;
    std::string_view text;
};

// The hash of a text that names a base (platform ContentHash over its bytes),
// the same however the text is cut: the editor's halves are hashed where
// they lie.
uint64_t TextHash(SplitText text);
inline uint64_t TextHash(std::string_view text) { return TextHash(SplitText(text)); }

// Encoders: each appends one whole record to out.
void appendMagic(std::string &out);
void appendHeader(std::string &out, const Header &header);
void appendEdit(std::string &out, uint32_t position, uint32_t removed, std::string_view inserted);
void appendSnapshot(std::string &out, LineBreak style, std::string_view text);
void appendSaveMark(std::string &out, bool began);
// The bytes of a save mark record, the same for every journal.
inline constexpr size_t SaveMarkSize = RecordOverhead + 6;
// Whether a journal's last bytes are a mark that a save began (and nothing
// came after it).
bool EndsSaving(std::string_view tail);
// A snapshot record as the bytes before the text and the bytes after it, to
// write a large text without copying it (or joining the editor's halves).
struct SnapshotFrame {
    std::string lead, check;
};
SnapshotFrame snapshotFrame(LineBreak style, SplitText text);

// What a journal holds, read without trusting any of it.
struct Reading {
    enum class Status {
        Whole,   // every byte read as sound records
        CutTail, // sound records, then a cut or damaged tail (left out)
        Refused, // no sound header: foreign or damaged beyond use
        Empty    // cut before its header was whole: it never held an edit
    };
    Status status = Status::Refused;
    Header header;
    // The last snapshot, if any; the edits are those after it (all of them
    // when there is none). Views into the bytes read.
    std::optional<Snapshot> snapshot;
    std::vector<Edit> edits;
    size_t soundBytes = 0; // length of the sound prefix
};

Reading read(std::string_view bytes);

} // namespace journal
