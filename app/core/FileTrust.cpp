/*
 * Decides whether a file opens in the sandbox. Sandboxed resolves the file's folder, looks it up
 * in the played list and hands both to JudgeFile, which touches no disk. The player is asked only
 * if that rule leaves it open, and a trusted outcome puts the folder on the list.
 */
#include "app/core/FileTrust.h"

#include <cstdio>

#include "base/AtomicFile.h"

namespace korvel {

TrustOption TrustOptionOf(bool sandbox, bool trust) {
    if (sandbox) return TrustOption::Sandbox;
    return trust ? TrustOption::Trust : TrustOption::Ask;
}

TrustVerdict JudgeFile(FileSource source, TrustOption option, const std::optional<std::string>& folder,
                       bool played) {
    if (option == TrustOption::Sandbox) return TrustVerdict::Sandboxed;
    // Tested after the sandbox option, so a chosen file in a played folder still comes out
    // Sandboxed under it.
    if (source == FileSource::Chosen || option == TrustOption::Trust || played) return TrustVerdict::Trusted;
    return folder ? TrustVerdict::Ask : TrustVerdict::Sandboxed;
}

bool FileTrust::Sandboxed(const std::string& file, FileSource source,
                          const std::function<bool()>& trustAsked) const {
    const std::optional<std::string> folder = CanonicalFolderOf(SystemPath::FromHost(file));
    const bool played = folder && folders_.Has(*folder);
    const TrustVerdict verdict = JudgeFile(source, option_, folder, played);
    const bool trusted = verdict == TrustVerdict::Trusted || (verdict == TrustVerdict::Ask && trustAsked());
    // A chosen file can be trusted with no resolvable folder; then there is nothing to list.
    if (trusted && folder) {
        try {
            folders_.Add(*folder);
        } catch (const FileWriteError& e) {
            std::fprintf(stderr, "korvel: the folders played from were not written to %s: %s\n",
                         folders_.file().c_str(), e.reason().c_str());
        }
    }
    return !trusted;
}

}  // namespace korvel
