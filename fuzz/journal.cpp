// A recovery journal, read and replayed without trusting it: never a crash,
// never a read past the sound records, and the replay of what was read agrees
// with a plain string replay.
//
// Input, by its first byte: even, the rest is a journal file as found on disk
// (replayed over a fixed base when it reads as one); odd, the rest drives
// edits that the writer's encoders turn into a sound journal, which is then
// cut and has one byte changed where the input says, before being read.

#include "recovery/JournalFormat.h"
#include "recovery/JournalReplay.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

const std::string Base = "Base text\r\nс кириллицей\r\n";

// Replays a reading the plain way, or fails where Replay must fail.
bool plainReplay(const journal::Reading &r, std::string &text) {
    text = r.snapshot ? std::string(r.snapshot->text) : Base;
    for (const journal::Edit &e : r.edits) {
        if (e.position > text.size() || e.removed > text.size() - e.position)
            return false;
        text.replace(e.position, e.removed, e.inserted);
    }
    return true;
}

void readAndCompare(std::string_view bytes) {
    const journal::Reading r = journal::read(bytes);
    check(r.soundBytes <= bytes.size());
    if (r.status == journal::Reading::Status::Refused || r.status == journal::Reading::Status::Empty) {
        check(r.edits.empty() && !r.snapshot);
        check(!journal::Replay(r, Base).ok);
        return;
    }
    // What was read must read the same again on its own.
    const journal::Reading again = journal::read(bytes.substr(0, r.soundBytes));
    check(again.status == journal::Reading::Status::Whole && again.edits.size() == r.edits.size());
    std::string plain;
    const bool plainOk = plainReplay(r, plain);
    const journal::Replayed replayed = journal::Replay(r, Base);
    check(replayed.ok == plainOk);
    if (plainOk)
        check(replayed.text == plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        readAndCompare(input);
        return 0;
    }
    // Edits: position, removed, inserted length (one byte each), then the bytes.
    journal::Header h;
    h.name = "fuzz.txt";
    h.baseLength = static_cast<int64_t>(Base.size());
    h.baseHash = journal::TextHash(Base);
    std::string journalBytes;
    journal::appendMagic(journalBytes);
    journal::appendHeader(journalBytes, h);
    std::string text = Base;
    size_t at = 0;
    while (at + 3 <= input.size()) {
        const auto kind = static_cast<uint8_t>(input[at]);
        const size_t n = std::min<size_t>(static_cast<uint8_t>(input[at + 2]) % 16, input.size() - at - 3);
        const std::string_view bytes = input.substr(at + 3, n);
        if (kind == 0xFF) {
            journal::appendSnapshot(journalBytes, LineBreak::Lf, bytes);
            text = std::string(bytes);
        } else {
            const size_t pos = text.empty() ? 0 : kind % (text.size() + 1);
            const size_t removed = std::min<size_t>(static_cast<uint8_t>(input[at + 1]) % 8, text.size() - pos);
            journal::appendEdit(journalBytes, static_cast<uint32_t>(pos), static_cast<uint32_t>(removed), bytes);
            text.replace(pos, removed, bytes);
        }
        at += 3 + n;
    }
    // The sound journal rebuilds the text.
    const journal::Reading whole = journal::read(journalBytes);
    check(whole.status == journal::Reading::Status::Whole && whole.soundBytes == journalBytes.size());
    const journal::Replayed replayed = journal::Replay(whole, Base);
    check(replayed.ok && replayed.text == text);
    // Cut and damaged where the last two bytes of the input say.
    if (size >= 3) {
        const size_t cut = (static_cast<size_t>(data[size - 1]) * 257 + data[size - 2]) % (journalBytes.size() + 1);
        std::string damaged = journalBytes.substr(0, cut);
        if (!damaged.empty())
            damaged[data[size - 2] % damaged.size()] ^= static_cast<char>(data[size - 1] | 1);
        readAndCompare(damaged);
        readAndCompare(std::string_view(journalBytes).substr(0, cut));
    }
    return 0;
}
