#include "app/channel_block.h"

#include <atomic>
#include <cstring>

namespace {

// The length of the text with at most nMax bytes, cut before a UTF-8 character that would not fit.
size_t FittingLength(std::string_view text, size_t nMax) {
    size_t nLength = text.size();
    if (nLength <= nMax)
        return nLength;
    nLength = nMax;
    // Back over continuation bytes to the lead byte of the character that was cut.
    while (nLength > 0 && (static_cast<unsigned char>(text[nLength]) & 0xC0) == 0x80)
        --nLength;
    return nLength;
}

size_t FittingLength(const char* pszText, size_t nMax) {
    return FittingLength(std::string_view(pszText ? pszText : ""), nMax);
}

void CopyText(unsigned char* p, std::string_view text) {
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    p[text.size()] = 0;
}

// The NUL-ended text at nOffset within [0, nEnd), or false when it has no NUL there.
bool TextAt(const std::vector<unsigned char>& bytes, size_t nOffset, size_t nEnd, std::string& rText,
            size_t& rNext) {
    if (nOffset >= nEnd)
        return false;
    const void* pNul = std::memchr(bytes.data() + nOffset, 0, nEnd - nOffset);
    if (pNul == nullptr)
        return false;
    const size_t nLength =
        static_cast<size_t>(static_cast<const unsigned char*>(pNul) - (bytes.data() + nOffset));
    rText.assign(reinterpret_cast<const char*>(bytes.data() + nOffset), nLength);
    rNext = nOffset + nLength + 1;
    return true;
}

uint32_t ReadLE32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void WriteLE32(unsigned char* p, uint32_t nValue) {
    p[0] = static_cast<unsigned char>(nValue);
    p[1] = static_cast<unsigned char>(nValue >> 8);
    p[2] = static_cast<unsigned char>(nValue >> 16);
    p[3] = static_cast<unsigned char>(nValue >> 24);
}

void SetProblem(std::string* pProblem, const char* pszText) {
    if (pProblem != nullptr)
        *pProblem = pszText;
}

} // namespace

std::string ChannelValueText(const char* pszValue) {
    return std::string(pszValue ? pszValue : "", FittingLength(pszValue, kValueFieldSize - 1));
}

// Header words go through atomic references: other processes write them at any time. The
// platform is little-endian, as the layout is.
uint32_t CChannelBlock::Load(size_t nOffset) const {
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(m_pBase + nOffset))
        .load(std::memory_order_acquire);
}

void CChannelBlock::Store(size_t nOffset, uint32_t nValue) {
    std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(m_pBase + nOffset))
        .store(nValue, std::memory_order_release);
}

void CChannelBlock::Initialize(int nSlot, uint32_t nWindow) {
    Store(kOffsetReserved, 0);
    for (int i = 0; i < kChannelSlots; ++i)
        Store(kOffsetWindows + 4 * static_cast<size_t>(i), i == nSlot ? nWindow : 0);
    Store(kOffsetRecordCount, 0);
    Store(kOffsetUsedBytes, 0);
    Store(kOffsetMagic, kChannelMagic);
}

bool CChannelBlock::HasMagic() const {
    return Load(kOffsetMagic) == kChannelMagic;
}

uint32_t CChannelBlock::GetWindow(int nSlot) const {
    if (nSlot < 0 || nSlot >= kChannelSlots)
        return 0;
    return Load(kOffsetWindows + 4 * static_cast<size_t>(nSlot));
}

bool CChannelBlock::ClaimSlot(int nSlot, uint32_t nWindow, const std::function<bool(uint32_t)>& isAlive) {
    if (nSlot < 0 || nSlot >= kChannelSlots)
        return false;
    std::atomic_ref<uint32_t> slot(
        *reinterpret_cast<uint32_t*>(m_pBase + kOffsetWindows + 4 * static_cast<size_t>(nSlot)));
    uint32_t nFound = slot.load(std::memory_order_acquire);
    for (;;) {
        if (nFound != 0 && nFound != nWindow && isAlive(nFound))
            return false;
        // A failed exchange loads what another process stored meanwhile; that is judged anew.
        if (slot.compare_exchange_strong(nFound, nWindow, std::memory_order_acq_rel))
            return true;
    }
}

void CChannelBlock::ReleaseSlot(int nSlot, uint32_t nWindow) {
    if (nSlot < 0 || nSlot >= kChannelSlots || nWindow == 0)
        return;
    std::atomic_ref<uint32_t> slot(
        *reinterpret_cast<uint32_t*>(m_pBase + kOffsetWindows + 4 * static_cast<size_t>(nSlot)));
    uint32_t nExpected = nWindow;
    slot.compare_exchange_strong(nExpected, 0, std::memory_order_acq_rel);
}

int CChannelBlock::GetState() const {
    return static_cast<int>(Load(kOffsetState));
}

int CChannelBlock::SetStateIfIdle(int nState) {
    std::atomic_ref<uint32_t> state(*reinterpret_cast<uint32_t*>(m_pBase + kOffsetState));
    uint32_t nExpected = kNamingOff;
    if (state.compare_exchange_strong(nExpected, static_cast<uint32_t>(nState), std::memory_order_acq_rel))
        return nState;
    return static_cast<int>(nExpected);
}

uint32_t CChannelBlock::GetRecordCount() const {
    return Load(kOffsetRecordCount);
}

uint32_t CChannelBlock::GetUsedBytes() const {
    return Load(kOffsetUsedBytes);
}

void CChannelBlock::ResetRecords() {
    Store(kOffsetRecordCount, 0);
    Store(kOffsetUsedBytes, 0);
}

std::string CChannelBlock::GetText(std::string* pProblem) const {
    unsigned char field[kTextFieldSize];
    std::memcpy(field, m_pBase + kOffsetText, sizeof field);
    const void* pNul = std::memchr(field, 0, sizeof field);
    if (pNul == nullptr) {
        SetProblem(pProblem, "the block's text has no end within its field");
        return {};
    }
    return std::string(reinterpret_cast<const char*>(field),
                       static_cast<size_t>(static_cast<const unsigned char*>(pNul) - field));
}

void CChannelBlock::SetText(const char* pszText) {
    const size_t nLength = FittingLength(pszText, kTextFieldSize - 1);
    if (nLength > 0)
        std::memcpy(m_pBase + kOffsetText, pszText, nLength);
    m_pBase[kOffsetText + nLength] = 0;
}

char CChannelBlock::GetSeparator() const {
    return static_cast<char>(m_pBase[kOffsetSeparator]);
}

void CChannelBlock::SetSeparator(char cSeparator) {
    m_pBase[kOffsetSeparator] = static_cast<unsigned char>(cSeparator);
}

bool CChannelBlock::AddRecord(const char* pszText, int16_t nCode) {
    const size_t nUsed = GetUsedBytes();
    const size_t nLength = pszText ? std::strlen(pszText) : 0;
    const size_t nPlace = kChannelHeaderSize + nUsed;
    // The used count may be anything another process left; the place is checked before use.
    if (nPlace + nLength + 3 >= m_nSize)
        return false;
    unsigned char* p = m_pBase + nPlace;
    p[0] = static_cast<unsigned char>(static_cast<uint16_t>(nCode));
    p[1] = static_cast<unsigned char>(static_cast<uint16_t>(nCode) >> 8);
    if (nLength > 0)
        std::memcpy(p + 2, pszText, nLength);
    p[2 + nLength] = 0;
    Store(kOffsetUsedBytes, static_cast<uint32_t>(nUsed + nLength + 3));
    Store(kOffsetRecordCount, GetRecordCount() + 1);
    return true;
}

bool CChannelBlock::AddObjectRecord(uint32_t nHandle, uint32_t nSecondHandle, uint32_t nType,
                                    const char* pszFirst, const char* pszSecond, const char* pszValue) {
    return AddObjectRecord(nHandle, nSecondHandle, nType, std::string_view(pszFirst ? pszFirst : ""),
                           std::string_view(pszSecond ? pszSecond : ""), ChannelValueText(pszValue));
}

bool CChannelBlock::AddObjectRecord(uint32_t nHandle, uint32_t nSecondHandle, uint32_t nType,
                                    std::string_view first, std::string_view second, std::string_view value) {
    value = value.substr(0, FittingLength(value, kValueFieldSize - 1));
    const size_t nUsed = GetUsedBytes();
    const size_t nPlace = kChannelHeaderSize + nUsed;
    const size_t nLength = kObjectRecordNames + first.size() + 1 + second.size() + 1;
    if (nPlace + nLength >= m_nSize)
        return false;
    unsigned char* p = m_pBase + nPlace;
    // The names first, then the used count, then the fixed fields, then the count.
    CopyText(p + kObjectRecordNames, first);
    CopyText(p + kObjectRecordNames + first.size() + 1, second);
    Store(kOffsetUsedBytes, static_cast<uint32_t>(nUsed + nLength));
    WriteLE32(p + kObjectRecordHandle, nHandle);
    WriteLE32(p + kObjectRecordSecondHandle, nSecondHandle);
    WriteLE32(p + kObjectRecordType, nType);
    std::memset(p + kObjectRecordValue, 0, kValueFieldSize);
    CopyText(p + kObjectRecordValue, value);
    Store(kOffsetRecordCount, GetRecordCount() + 1);
    return true;
}

bool CChannelBlock::CopyUsed(std::vector<unsigned char>& rBytes, std::string* pProblem) const {
    // Read once: the count may change while we copy, the copy never does.
    const size_t nUsed = GetUsedBytes();
    if (nUsed > m_nSize - kChannelHeaderSize) {
        SetProblem(pProblem, "the block's used byte count leads outside it");
        return false;
    }
    rBytes.assign(m_pBase + kChannelHeaderSize, m_pBase + kChannelHeaderSize + nUsed);
    return true;
}

std::vector<CChannelNameRecord> CChannelBlock::ReadRecords(std::string* pProblem) const {
    std::vector<CChannelNameRecord> records;
    std::vector<unsigned char> bytes;
    if (!CopyUsed(bytes, pProblem))
        return records;
    size_t nPosition = 0;
    while (nPosition < bytes.size()) {
        CChannelNameRecord record;
        size_t nNext = 0;
        if (bytes.size() - nPosition < 3 || !TextAt(bytes, nPosition + 2, bytes.size(), record.text, nNext)) {
            SetProblem(pProblem, "a name record does not end within the block's used bytes");
            break;
        }
        record.nCode = static_cast<int16_t>(bytes[nPosition] | bytes[nPosition + 1] << 8);
        records.push_back(std::move(record));
        nPosition = nNext;
    }
    return records;
}

std::vector<CChannelObjectRecord> CChannelBlock::ReadObjectRecords(std::string* pProblem) const {
    std::vector<CChannelObjectRecord> records;
    std::vector<unsigned char> bytes;
    if (!CopyUsed(bytes, pProblem))
        return records;
    size_t nPosition = 0;
    while (nPosition < bytes.size()) {
        CChannelObjectRecord record;
        size_t nSecond = 0;
        size_t nNext = 0;
        if (bytes.size() - nPosition < kObjectRecordNames + 2 ||
            !TextAt(bytes, nPosition + kObjectRecordNames, bytes.size(), record.first, nSecond) ||
            !TextAt(bytes, nSecond, bytes.size(), record.second, nNext)) {
            SetProblem(pProblem, "an object record does not end within the block's used bytes");
            break;
        }
        size_t nValueEnd = 0;
        if (!TextAt(bytes, nPosition + kObjectRecordValue, nPosition + kObjectRecordValue + kValueFieldSize,
                    record.value, nValueEnd)) {
            SetProblem(pProblem, "an object record's value text has no end within its field");
            break;
        }
        const unsigned char* p = bytes.data() + nPosition;
        record.nHandle = ReadLE32(p + kObjectRecordHandle);
        record.nSecondHandle = ReadLE32(p + kObjectRecordSecondHandle);
        record.nType = ReadLE32(p + kObjectRecordType);
        records.push_back(std::move(record));
        nPosition = nNext;
    }
    return records;
}
