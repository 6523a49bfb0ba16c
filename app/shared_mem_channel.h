// CSharedMemChannel: the generic part of the channel between running programs. Up to three
// participants (numbers 0 to 2, one of each kind) share two named memory blocks, the record
// block and the object block (CChannelBlock gives their bytes), and wake each other with one
// registered message posted to the main windows that the blocks' slots hold. This class names,
// attaches and detaches the blocks, claims and frees this participant's slot, appends and reads
// records, and posts and dispatches notices; what a participant publishes and does with what it
// reads is its derived class's (CInstanceChannel for this program).
//
// A second copy of the same participant is refused: its slot holds a live window.
#pragma once

#include "app/channel_block.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

class CDocument;

class CSharedMemChannel : public CObject {
public:
    CSharedMemChannel();
    ~CSharedMemChannel() override;
    CSharedMemChannel(const CSharedMemChannel&) = delete;
    CSharedMemChannel& operator=(const CSharedMemChannel&) = delete;

    // ---- What a participant is ----
    virtual BOOL IsEnabled() { return TRUE; }
    virtual int GetSlotIndex() = 0;
    // Detaches both blocks; when enabled attaches the blocks this participant uses. Answers 1.
    virtual int Reconnect();
    virtual BOOL UsesRecordBlock() = 0;
    virtual BOOL UsesObjectBlock() = 0;
    virtual void SendDrawingSelection(CDocument* pDocument) { (void)pDocument; }
    // The notices, by code: 3, 0, 1, 2 and 4.
    virtual void OnRecordsNotice() {}
    virtual void OnNotice0() {}
    virtual void OnObjectListNotice() {}
    virtual void OnValuesNotice() {}
    virtual void OnNameNotice() {}
    // The refusal texts of an attachment and what the readers found wrong in a block.
    virtual void ReportProblem(const CString& text) { (void)text; }
    // The window this participant is known by; the application's main window.
    virtual HWND GetOwnWindow();

    // ---- Attaching ----
    // Attaches the named blocks without detaching first and without the enabled test; 1.
    int Open(BOOL bRecords, BOOL bObjects);
    // For each attached block: our slot cleared (only while it still holds our window), the
    // view unmapped and the mapping closed.
    void Close();
    BOOL HasRecordBlock() const { return m_recordBlock.IsAttached(); }
    BOOL HasObjectBlock() const { return m_objectBlock.IsAttached(); }
    // The blocks' names for a prefix; empty when a name would be over 259 characters.
    static CString RecordBlockName(const CString& prefix);
    static CString ObjectBlockName(const CString& prefix);
    // The variable's value, else the default prefix.
    static CString GetPrefix();

    // ---- The record block ----
    void ResetRecords(BOOL bNotify);
    void AddRecord(LPCSTR lpszText, int nCode, BOOL bResetFirst, BOOL bNotify);
    void SetSeparator(char cSeparator);
    char GetSeparator() const;
    void SetText(LPCSTR lpszText);
    // The block's text; empty without the block or when its field holds no end (reported).
    CString GetText();
    int SetStateIfIdle(int nState);
    int GetState() const;
    int GetRecordCount() const;
    // The records of the record block or the object block, read from a copy of the used part; a
    // bad record ends the list and is reported.
    std::vector<CChannelNameRecord> ReadRecords();
    std::vector<CChannelObjectRecord> ReadObjectRecords();
    // The blocks' bytes, for the derived class's writers.
    CChannelBlock& GetRecordBlock() { return m_recordBlock; }
    CChannelBlock& GetObjectBlock() { return m_objectBlock; }

    // ---- Notices ----
    UINT GetChannelMessage() const { return m_nMessage; }
    // FALSE when a participant listed in the block's slots could not be posted to.
    BOOL PostThroughRecordBlock(WPARAM wParam, LPARAM lParam);
    BOOL PostThroughObjectBlock(WPARAM wParam, LPARAM lParam);
    void PostNotice0() { PostThroughObjectBlock(kNoticeRequest, 0); }
    BOOL PostNotice1() { return PostThroughObjectBlock(kNoticeObjectList, 0); }
    void PostNotice2() { PostThroughObjectBlock(kNoticeValues, 0); }
    void PostNotice4() { PostThroughObjectBlock(kNoticeDesignName, 0); }
    // Calls the handler of the code; any other code calls nothing. Answers the code.
    LRESULT Dispatch(WPARAM wParam, LPARAM lParam);
    // Whether a notice from the window may be dispatched: another participant's window listed
    // in one of the attached blocks' slots, never our own.
    BOOL IsParticipantWindow(HWND hSender) const;
    // Whether a post the platform verified as sent by that process may be dispatched: the process
    // owns another participant's window in the slots (0, a post of this process, never does).
    BOOL IsParticipantProcess(DWORD nProcessId) const;

private:
    struct CMapping {
        HANDLE hMapping = nullptr;
        void* pView = nullptr;
    };
    // Attaches one block, or reports why not and leaves it detached.
    CChannelBlock Attach(const CString& name, size_t nSize, CMapping& rMapping);
    void Detach(CChannelBlock& rBlock, CMapping& rMapping);
    BOOL Post(const CChannelBlock& block, WPARAM wParam, LPARAM lParam);
    // What the reader gives of the block when it is attached (nothing otherwise), its problem
    // reported.
    template <class Record>
    std::vector<Record> ReadReported(const CChannelBlock& block,
                                     std::vector<Record> (CChannelBlock::*read)(std::string*) const);

    UINT m_nMessage = 0;
    CMapping m_recordMapping;
    CMapping m_objectMapping;
    CChannelBlock m_recordBlock;
    CChannelBlock m_objectBlock;
    // The window stored in our slots, so that Close frees only what is still ours.
    uint32_t m_nSlotWindow = 0;
};

// A window handle as the blocks hold it: handles of our processes are below 2^32.
inline uint32_t ChannelWindowValue(HWND hWnd) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hWnd));
}
inline HWND ChannelWindowHandle(uint32_t nValue) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(nValue));
}
