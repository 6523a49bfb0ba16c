// CChannelBlock: the bytes of one block of the channel between running programs, as this program
// reads and writes them: the 161-byte header (magic, the participants' window slots, the naming
// state, the record count and used bytes, the text and the separator) and the records packed
// after it. The block may be shared memory that other processes write at any time, without a
// lock, so nothing read from it is trusted: a reader copies the used part out first and checks
// every count, text and record against the block's bounds; a bad record ends the walk and says
// why. Writers never go past the block's size or a field's width.
#pragma once

#include "app/channel_names.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CChannelNameRecord {
    int16_t nCode = 0;
    std::string text;
};

struct CChannelObjectRecord {
    uint32_t nHandle = 0;
    uint32_t nSecondHandle = 0;
    uint32_t nType = 0;
    std::string value;
    std::string first;
    std::string second;
};

class CChannelBlock {
public:
    CChannelBlock() = default;
    // pBase: at least nSize bytes, 4-byte aligned.
    CChannelBlock(unsigned char* pBase, size_t nSize) : m_pBase(pBase), m_nSize(nSize) {}

    bool IsAttached() const { return m_pBase != nullptr; }
    unsigned char* GetBase() const { return m_pBase; }
    size_t GetSize() const { return m_nSize; }

    // ---- Header ----
    // A new block: reserved word 0, the slots empty but this participant's, no records, then the
    // magic last, so that a reader never sees the magic on a half-written header.
    void Initialize(int nSlot, uint32_t nWindow);
    bool HasMagic() const;
    uint32_t GetWindow(int nSlot) const;
    // Takes the slot by one compare-exchange while it is free, ours already, or held by a window
    // that isAlive denies; false when a live window holds it.
    bool ClaimSlot(int nSlot, uint32_t nWindow, const std::function<bool(uint32_t)>& isAlive);
    // Clears the slot only while it still holds the window.
    void ReleaseSlot(int nSlot, uint32_t nWindow);
    int GetState() const;
    // Stores the state only while it is 2; answers the state afterwards.
    int SetStateIfIdle(int nState);
    uint32_t GetRecordCount() const;
    uint32_t GetUsedBytes() const;
    // Record count and used bytes 0.
    void ResetRecords();
    // The text field: empty, with a problem, when it has no NUL within its 128 bytes.
    std::string GetText(std::string* pProblem) const;
    // At most 127 bytes are kept, cut before an incomplete UTF-8 character.
    void SetText(const char* pszText);
    char GetSeparator() const;
    void SetSeparator(char cSeparator);

    // ---- Records ----
    // Appends a name record; false (nothing written) when it would end at or beyond the block's
    // end, or the used bytes found are already outside it.
    bool AddRecord(const char* pszText, int16_t nCode);
    // Appends an object record with the value text; false as for AddRecord.
    bool AddObjectRecord(uint32_t nHandle, uint32_t nSecondHandle, uint32_t nType, const char* pszFirst,
                         const char* pszSecond, const char* pszValue);
    // The same for names without a NUL (one would end the name early for a reader and put its
    // walk out of step) and a value already cut to its field (ChannelValueText): what a writer of
    // many records calls.
    bool AddObjectRecord(uint32_t nHandle, uint32_t nSecondHandle, uint32_t nType, std::string_view first,
                         std::string_view second, std::string_view value);

    // The records of a copy of the used part. A used byte count above the block's size less 161,
    // or a record that does not end (its last NUL) within the used bytes or whose value text has
    // no NUL in its 8 bytes, ends the walk; pProblem then gets the reason and the records before
    // it are answered.
    std::vector<CChannelNameRecord> ReadRecords(std::string* pProblem) const;
    std::vector<CChannelObjectRecord> ReadObjectRecords(std::string* pProblem) const;

private:
    uint32_t Load(size_t nOffset) const;
    void Store(size_t nOffset, uint32_t nValue);
    // The used part copied out, or false with the problem when its count leads outside.
    bool CopyUsed(std::vector<unsigned char>& rBytes, std::string* pProblem) const;

    unsigned char* m_pBase = nullptr;
    size_t m_nSize = 0;
};

// What the value field holds for a text: at most 7 bytes, cut before an incomplete character.
std::string ChannelValueText(const char* pszValue);
