/*
 * Describes the text a journal starts from by its length and hash, plus size and time when its
 * file exists.
 */
#include "recovery/JournalBase.h"

#include "file/FileIdentity.h"

journal::Header JournalHeaderFor(const FilePath &path, bool untitled, SplitText text,
                                 const std::string &codePage, std::optional<uint64_t> hash) {
    journal::Header h;
    h.untitled = untitled;
    h.name = path.native().toStdString();
    h.codePage = codePage;
    h.baseLength = static_cast<int64_t>(text.size());
    h.baseHash = hash ? *hash : journal::TextHash(text);
    if (!untitled) {
        // A file that is absent leaves baseFileSize at -1, for which savedSince answers false.
        if (const FileIdentity file = IdentityOf(path); file.exists) {
            h.baseFileSize = file.size;
            h.baseMtimeMs = file.mtimeNs / 1000000;
        }
    }
    return h;
}
