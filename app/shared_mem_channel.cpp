#include "app/shared_mem_channel.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file_mapping.h"
#include "platform/win/kernel/handle.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A block another copy is making has its magic stored last; give it a moment before calling
// it foreign.
constexpr int kMagicWaitSteps = 50;
constexpr auto kMagicWaitStep = std::chrono::milliseconds(4);

CString FormatBlockName(LPCSTR lpszFormat, const CString& prefix) {
    CString name;
    name.Format(lpszFormat, static_cast<LPCSTR>(prefix));
    if (static_cast<size_t>(name.GetLength()) > kChannelMaxBlockName)
        return CString();
    return name;
}

} // namespace

CSharedMemChannel::CSharedMemChannel() : m_nMessage(::RegisterWindowMessageA(kChannelMessageName)) {}

CSharedMemChannel::~CSharedMemChannel() = default;

HWND CSharedMemChannel::GetOwnWindow() {
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->m_hWnd : nullptr;
}

CString CSharedMemChannel::GetPrefix() {
    const char* pszValue = std::getenv(kChannelPrefixVariable);
    return pszValue != nullptr ? CString(pszValue) : CString(kChannelDefaultPrefix);
}

CString CSharedMemChannel::RecordBlockName(const CString& prefix) {
    return FormatBlockName(kRecordBlockFormat, prefix);
}

CString CSharedMemChannel::ObjectBlockName(const CString& prefix) {
    return FormatBlockName(kObjectBlockFormat, prefix);
}

int CSharedMemChannel::Reconnect() {
    Close();
    if (IsEnabled())
        Open(UsesRecordBlock(), UsesObjectBlock());
    return 1;
}

int CSharedMemChannel::Open(BOOL bRecords, BOOL bObjects) {
    const CString prefix = GetPrefix();
    if (bRecords && !m_recordBlock.IsAttached())
        m_recordBlock = Attach(RecordBlockName(prefix), kRecordBlockSize, m_recordMapping);
    if (bObjects && !m_objectBlock.IsAttached())
        m_objectBlock = Attach(ObjectBlockName(prefix), kObjectBlockSize, m_objectMapping);
    return 1;
}

CChannelBlock CSharedMemChannel::Attach(const CString& name, size_t nSize, CMapping& rMapping) {
    if (name.IsEmpty()) {
        ReportProblem("Channel: the block name made from the prefix is too long; the channel stays off.");
        return {};
    }
    CString mappingName = name;
    mappingName.Replace('\\', ':');
    // One call creates the block or opens the existing one, so two copies starting together
    // cannot both make it.
    HANDLE hMapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           static_cast<DWORD>(nSize), mappingName);
    const DWORD nError = ::GetLastError();
    if (hMapping == nullptr) {
        CString text;
        text.Format("Channel: the memory block %s cannot be used (error %lu); the channel stays off.",
                    static_cast<LPCSTR>(mappingName), static_cast<unsigned long>(nError));
        ReportProblem(text);
        return {};
    }
    void* pView = ::MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (pView == nullptr) {
        ::CloseHandle(hMapping);
        return {};
    }
    CChannelBlock block(static_cast<unsigned char*>(pView), nSize);
    const uint32_t nWindow = ChannelWindowValue(GetOwnWindow());
    if (nError != ERROR_ALREADY_EXISTS) {
        block.Initialize(GetSlotIndex(), nWindow);
    } else {
        for (int i = 0; i < kMagicWaitSteps && !block.HasMagic(); ++i)
            std::this_thread::sleep_for(kMagicWaitStep);
        LPCSTR lpszRefusal = nullptr;
        if (!block.HasMagic())
            lpszRefusal = kRefusalNotChannel;
        else if (!block.ClaimSlot(GetSlotIndex(), nWindow, [](uint32_t nValue) {
                     return ::IsWindow(ChannelWindowHandle(nValue)) != FALSE;
                 }))
            lpszRefusal = kRefusalInUse;
        if (lpszRefusal != nullptr) {
            ReportProblem(lpszRefusal);
            ::UnmapViewOfFile(pView);
            ::CloseHandle(hMapping);
            return {};
        }
    }
    m_nSlotWindow = nWindow;
    rMapping.hMapping = hMapping;
    rMapping.pView = pView;
    return block;
}

void CSharedMemChannel::Detach(CChannelBlock& rBlock, CMapping& rMapping) {
    if (!rBlock.IsAttached())
        return;
    rBlock.ReleaseSlot(GetSlotIndex(), m_nSlotWindow);
    ::UnmapViewOfFile(rMapping.pView);
    ::CloseHandle(rMapping.hMapping);
    rMapping = CMapping();
    rBlock = CChannelBlock();
}

void CSharedMemChannel::Close() {
    Detach(m_recordBlock, m_recordMapping);
    Detach(m_objectBlock, m_objectMapping);
    m_nSlotWindow = 0;
}

// ---- The record block ---------------------------------------------------------------------

void CSharedMemChannel::ResetRecords(BOOL bNotify) {
    if (!m_recordBlock.IsAttached())
        return;
    m_recordBlock.ResetRecords();
    if (bNotify)
        PostThroughRecordBlock(kNoticeRecords, 0);
}

void CSharedMemChannel::AddRecord(LPCSTR lpszText, int nCode, BOOL bResetFirst, BOOL bNotify) {
    if (!m_recordBlock.IsAttached())
        return;
    if (bResetFirst)
        m_recordBlock.ResetRecords();
    m_recordBlock.AddRecord(lpszText, static_cast<int16_t>(nCode));
    if (bNotify)
        PostThroughRecordBlock(kNoticeRecords, 0);
}

void CSharedMemChannel::SetSeparator(char cSeparator) {
    if (m_recordBlock.IsAttached())
        m_recordBlock.SetSeparator(cSeparator);
}

char CSharedMemChannel::GetSeparator() const {
    return m_recordBlock.IsAttached() ? m_recordBlock.GetSeparator() : '\0';
}

void CSharedMemChannel::SetText(LPCSTR lpszText) {
    if (m_recordBlock.IsAttached())
        m_recordBlock.SetText(lpszText);
}

CString CSharedMemChannel::GetText() {
    if (!m_recordBlock.IsAttached())
        return CString();
    std::string problem;
    const std::string text = m_recordBlock.GetText(&problem);
    if (!problem.empty())
        ReportProblem(CString("Channel: ") + problem.c_str() + ".");
    return CString(text.c_str());
}

int CSharedMemChannel::SetStateIfIdle(int nState) {
    return m_recordBlock.IsAttached() ? m_recordBlock.SetStateIfIdle(nState) : kNamingOff;
}

int CSharedMemChannel::GetState() const {
    return m_recordBlock.IsAttached() ? m_recordBlock.GetState() : kNamingOff;
}

int CSharedMemChannel::GetRecordCount() const {
    return m_recordBlock.IsAttached() ? static_cast<int>(m_recordBlock.GetRecordCount()) : 0;
}

template <class Record>
std::vector<Record> CSharedMemChannel::ReadReported(const CChannelBlock& block,
                                                    std::vector<Record> (CChannelBlock::*read)(std::string*)
                                                        const) {
    if (!block.IsAttached())
        return {};
    std::string problem;
    std::vector<Record> records = (block.*read)(&problem);
    if (!problem.empty())
        ReportProblem(CString("Channel: ") + problem.c_str() + "; the rest of the records is ignored.");
    return records;
}

std::vector<CChannelNameRecord> CSharedMemChannel::ReadRecords() {
    return ReadReported(m_recordBlock, &CChannelBlock::ReadRecords);
}

std::vector<CChannelObjectRecord> CSharedMemChannel::ReadObjectRecords() {
    return ReadReported(m_objectBlock, &CChannelBlock::ReadObjectRecords);
}

// ---- Notices -------------------------------------------------------------------------------

BOOL CSharedMemChannel::Post(const CChannelBlock& block, WPARAM wParam, LPARAM lParam) {
    if (!IsEnabled() || !block.IsAttached())
        return TRUE;
    const uint32_t nOwn = ChannelWindowValue(GetOwnWindow());
    BOOL bPosted = TRUE;
    for (int i = 0; i < kChannelSlots; ++i) {
        const uint32_t nWindow = block.GetWindow(i);
        if (nWindow != 0 && nWindow != nOwn &&
            !::PostMessageA(ChannelWindowHandle(nWindow), m_nMessage, wParam, lParam))
            bPosted = FALSE;
    }
    return bPosted;
}

BOOL CSharedMemChannel::PostThroughRecordBlock(WPARAM wParam, LPARAM lParam) {
    return Post(m_recordBlock, wParam, lParam);
}

BOOL CSharedMemChannel::PostThroughObjectBlock(WPARAM wParam, LPARAM lParam) {
    return Post(m_objectBlock, wParam, lParam);
}

LRESULT CSharedMemChannel::Dispatch(WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (wParam) {
    case kNoticeRecords:
        OnRecordsNotice();
        break;
    case kNoticeRequest:
        OnNotice0();
        break;
    case kNoticeObjectList:
        OnObjectListNotice();
        break;
    case kNoticeValues:
        OnValuesNotice();
        break;
    case kNoticeDesignName:
        OnNameNotice();
        break;
    default:
        break;
    }
    return static_cast<LRESULT>(wParam);
}

BOOL CSharedMemChannel::IsParticipantProcess(DWORD nProcessId) const {
    if (nProcessId == 0)
        return FALSE;
    const uint32_t nOwn = m_nSlotWindow;
    for (const CChannelBlock* pBlock : {&m_recordBlock, &m_objectBlock}) {
        if (!pBlock->IsAttached())
            continue;
        for (int i = 0; i < kChannelSlots; ++i) {
            const uint32_t nWindow = pBlock->GetWindow(i);
            if (nWindow == 0 || nWindow == nOwn)
                continue;
            DWORD nOwner = 0;
            if (::GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<uintptr_t>(nWindow)),
                                           &nOwner) != 0 &&
                nOwner == nProcessId)
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CSharedMemChannel::IsParticipantWindow(HWND hSender) const {
    const uint32_t nSender = ChannelWindowValue(hSender);
    if (nSender == 0 || nSender == m_nSlotWindow)
        return FALSE;
    for (const CChannelBlock* pBlock : {&m_recordBlock, &m_objectBlock}) {
        if (!pBlock->IsAttached())
            continue;
        for (int i = 0; i < kChannelSlots; ++i)
            if (pBlock->GetWindow(i) == nSender)
                return TRUE;
    }
    return FALSE;
}
