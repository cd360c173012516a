#include "base/FolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/CaseFold.h"
#include "base/FileName.h"

namespace korvel {
namespace {

// A folder's modification time may lag the clock by a tick of the kernel's coarse
// clock; a listing made this close after the folder changed may miss a change that
// got the same stamp, so it is made again at the next look-up.
constexpr long long kStampSlackNs = 50'000'000;

constexpr std::uint32_t kNone = ~std::uint32_t(0);

constexpr std::size_t kBufferSize = 1 << 20;

// One entry: the hash of its host name folded, where its name (as the file system
// spells it) starts in the listing's text, and the next entry of its bucket.
struct Entry {
    std::uint64_t hash;
    std::uint32_t name;
    std::uint32_t next;
};

// A flat hash table, so that listing a large folder allocates next to nothing per
// entry and needs no sorting.
struct Listing {
    timespec changed{};
    bool settled = false;
    std::string names;  // every name, each ending in '\0'
    std::vector<Entry> entries;
    std::vector<std::uint32_t> buckets;  // a power of two of them; kNone: empty
};

using FolderId = std::pair<dev_t, ino_t>;

long long Ns(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct FoldTable {
    unsigned char small[256];
    FoldTable() {
        for (int b = 0; b < 256; ++b) small[b] = static_cast<unsigned char>(FoldCodePageCase(static_cast<char>(b)));
    }
};

// FNV-1a of the text with its letters folded.
std::uint64_t FoldedHash(std::string_view hostText) {
    static const FoldTable fold;
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : hostText) hash = (hash ^ fold.small[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return hash;
}

// An ASCII name is its own host name.
std::string HostSpelling(std::string_view name) { return IsAscii(name) ? std::string(name) : HostName(name); }

// Read with a buffer that takes a large folder in one or two calls: the file system
// pays per call as well as per entry (10,000 entries in 32 KiB calls cost half as
// much again on ext4).
void ReadEntries(const std::string& folder, std::unique_ptr<char[]>& buffer, Listing& listing) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    ssize_t got;
    while ((got = ::getdents64(fd, buffer.get(), kBufferSize)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::uint64_t hash = IsAscii(name) ? FoldedHash(name) : FoldedHash(HostName(name));
            listing.entries.push_back({hash, static_cast<std::uint32_t>(listing.names.size()), kNone});
            listing.names.append(name).push_back('\0');
        }
    }
    ::close(fd);
}

Listing List(const std::string& folder, const struct stat& st, std::unique_ptr<char[]>& buffer) {
    Listing listing;
    listing.changed = st.st_mtim;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    listing.settled = Ns(st.st_mtim) + kStampSlackNs < Ns(now);
    ReadEntries(folder, buffer, listing);
    std::size_t size = 16;
    while (size < 2 * listing.entries.size()) size *= 2;
    listing.buckets.assign(size, kNone);
    for (std::uint32_t i = 0; i < listing.entries.size(); ++i) {
        std::uint32_t& head = listing.buckets[listing.entries[i].hash & (size - 1)];
        listing.entries[i].next = head;
        head = i;
    }
    return listing;
}

// Of the entries whose hash is the name's, those that are the name in another case:
// the first in sorted order.
std::string Match(const Listing& listing, std::string_view hostName) {
    const std::uint64_t hash = FoldedHash(hostName);
    std::string best;
    std::uint32_t i = listing.buckets[hash & (listing.buckets.size() - 1)];
    for (; i != kNone; i = listing.entries[i].next) {
        if (listing.entries[i].hash != hash) continue;
        const char* name = listing.names.c_str() + listing.entries[i].name;
        if (!best.empty() && best <= name) continue;
        if (EqualIgnoringCodePageCase(HostSpelling(name), hostName)) best = name;
    }
    return best;
}

bool StatFolder(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

struct FolderListings::Kept {
    std::mutex mutex;
    std::map<FolderId, Listing> folders;
    // For the folder being read, never cleared: the kernel touches only the pages it
    // fills, where zeroing it first cost every start a millisecond or two.
    std::unique_ptr<char[]> buffer;
};

FolderListings::FolderListings() : kept_(std::make_unique<Kept>()) {}
FolderListings::~FolderListings() = default;

std::string FolderListings::Find(const std::string& folder, std::string_view hostName) {
    const std::string path = folder.empty() ? "." : folder;
    struct stat st;
    if (!StatFolder(path, st)) return {};
    std::lock_guard<std::mutex> lock(kept_->mutex);
    Listing& listing = kept_->folders[{st.st_dev, st.st_ino}];
    if (!listing.settled || Ns(listing.changed) != Ns(st.st_mtim)) listing = List(path, st, kept_->buffer);
    return Match(listing, hostName);
}

void FolderListings::Forget() {
    std::lock_guard<std::mutex> lock(kept_->mutex);
    kept_->folders.clear();
}

std::string FindInFolderOnce(const std::string& folder, std::string_view hostName) {
    const std::string path = folder.empty() ? "." : folder;
    struct stat st;
    if (!StatFolder(path, st)) return {};
    std::unique_ptr<char[]> buffer;
    return Match(List(path, st, buffer), hostName);
}

}  // namespace korvel
