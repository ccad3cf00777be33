#include "placement_log.h"

#include <algorithm>
#include <array>

namespace placecount {

namespace {

// Entries go into fixed chunks rather than one growing vector: no copy and no
// doubled peak when tens of megabytes are reached, and Clear gives it all back.
constexpr int ChunkShift = 20;
constexpr std::int64_t ChunkSize = std::int64_t{1} << ChunkShift;
constexpr std::int64_t ChunkMask = ChunkSize - 1;

constexpr std::size_t MaxEntryBytes = 128;  // 99 cell numbers, or 255 cells as bits
constexpr std::int32_t MaxPackedCells = 256;

} // namespace

PlacementLog::PlacementLog(std::int64_t capacityLines)
    : capacity_(std::max<std::int64_t>(capacityLines, 0))
{
}

std::int64_t PlacementLog::LineCount() const
{
    return lineCount_;
}

std::int64_t PlacementLog::Capacity() const
{
    return capacity_;
}

std::int64_t PlacementLog::Room() const
{
    return capacity_ - lineCount_;
}

void PlacementLog::Clear()
{
    runs_.clear();
    runs_.shrink_to_fit();
    chunks_.clear();
    chunks_.shrink_to_fit();
    lineCount_ = 0;
    byteCount_ = 0;
}

bool PlacementLog::Extends(const Run &run, const PlacementRef &placement, bool shortEntry) const
{
    return run.Width == placement.FieldWidth && run.Height == placement.FieldHeight
           && run.K == static_cast<std::int32_t>(placement.Treasures.size())
           && placement.Number == run.FirstNumber + run.EntryCount
           && (!shortEntry || run.ShortEntryCount == run.EntryCount);
}

bool PlacementLog::Append(const PlacementRef &placement)
{
    const std::int32_t cells = placement.FieldWidth * placement.FieldHeight;
    const auto k = static_cast<std::int32_t>(placement.Treasures.size());
    // The log keeps a cell number in a byte; nothing larger is ever asked for.
    if (placement.FieldWidth < 1 || placement.FieldHeight < 1 || cells > 255
        || placement.Treasures.size() > MaxEntryBytes)
        return false;
    const bool shortEntry = !placement.Treasures.empty() && placement.Treasures.front() == 0;
    const std::int64_t lines = EntryLineCount(placement.FieldHeight, shortEntry);
    if (lines > Room())
        return false;

    if (runs_.empty() || !Extends(runs_.back(), placement, shortEntry)) {
        // A bit set of the cells is smaller than the cell numbers once there
        // are more treasures than bytes in it (5 x 5 with 12: 4 bytes, not 12).
        const std::int32_t bitsetBytes = (cells + 7) / 8;
        const bool packed = bitsetBytes < k;
        runs_.push_back(Run{lineCount_, 0, placement.Number, 0, 0, byteCount_,
                            placement.FieldWidth, placement.FieldHeight, k,
                            packed ? bitsetBytes : k, packed});
    }
    Run &run = runs_.back();
    StoreEntry(run, placement);
    ++run.EntryCount;
    if (shortEntry)
        ++run.ShortEntryCount;
    run.LineCount += lines;
    lineCount_ += lines;
    return true;
}

void PlacementLog::StoreEntry(const Run &run, const PlacementRef &placement)
{
    const auto size = static_cast<std::size_t>(run.EntryBytes);
    const auto chunk = static_cast<std::size_t>(byteCount_ >> ChunkShift);
    const auto offset = static_cast<std::size_t>(byteCount_ & ChunkMask);
    if (chunk == chunks_.size())
        chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(ChunkSize));
    // Written in place unless the entry straddles two chunks.
    std::array<std::uint8_t, MaxEntryBytes> spill;
    const bool fits = offset + size <= static_cast<std::size_t>(ChunkSize);
    std::uint8_t *bytes = fits ? chunks_[chunk].get() + offset : spill.data();
    if (run.Packed) {
        // Built in registers: this runs for every placement of an enumeration.
        std::array<std::uint64_t, (MaxPackedCells + 63) / 64> words{};
        for (const std::int32_t cell : placement.Treasures)
            words[static_cast<std::size_t>(cell >> 6)] |= std::uint64_t{1} << (cell & 63);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(words[i >> 3] >> ((i & 7) * 8));
    } else {
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(placement.Treasures[i]);
    }
    if (!fits) {
        const std::size_t head = static_cast<std::size_t>(ChunkSize) - offset;
        std::copy_n(spill.data(), head, chunks_[chunk].get() + offset);
        chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(ChunkSize));
        std::copy_n(spill.data() + head, size - head, chunks_[chunk + 1].get());
    }
    byteCount_ += static_cast<std::int64_t>(size);
}

void PlacementLog::LoadTreasures(const Run &run, std::int64_t entry,
                                 std::vector<std::int32_t> &out) const
{
    std::array<std::uint8_t, MaxEntryBytes> bytes{};
    const auto size = static_cast<std::size_t>(run.EntryBytes);
    std::int64_t at = run.FirstByte + entry * run.EntryBytes;
    for (std::size_t i = 0; i < size; ++i, ++at)
        bytes[i] = chunks_[static_cast<std::size_t>(at >> ChunkShift)][static_cast<std::size_t>(
            at & ChunkMask)];
    out.clear();
    if (run.Packed) {
        for (std::size_t i = 0; i < size; ++i)
            for (int bit = 0; bit < 8; ++bit)
                if (bytes[i] & (1U << bit))
                    out.push_back(static_cast<std::int32_t>(i * 8) + bit);
    } else {
        out.assign(bytes.begin(), bytes.begin() + run.EntryBytes);
    }
}

std::string PlacementLog::Line(std::int64_t index) const
{
    if (index < 0 || index >= lineCount_)
        return {};
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                        [](std::int64_t i, const Run &r) { return i < r.FirstLine; });
    const Run &run = *(after - 1);
    const std::int64_t inRun = index - run.FirstLine;
    const std::int64_t shortLines = EntryLineCount(run.Height, true);
    const std::int64_t longLines = EntryLineCount(run.Height, false);
    const std::int64_t shortSpan = run.ShortEntryCount * shortLines;
    std::int64_t entry = 0;
    std::int64_t inEntry = 0;
    if (inRun < shortSpan) {
        entry = inRun / shortLines;
        inEntry = inRun % shortLines;
    } else {
        entry = run.ShortEntryCount + (inRun - shortSpan) / longLines;
        inEntry = (inRun - shortSpan) % longLines;
    }
    std::vector<std::int32_t> treasures;
    LoadTreasures(run, entry, treasures);
    return EntryLine(PlacementRef{run.FirstNumber + entry, run.Width, run.Height, treasures},
                     inEntry);
}

} // namespace placecount
