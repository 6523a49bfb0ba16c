// CJob: the base of every export job. A job exports one target, a whole design (a kind-4
// document) or one placed instance of it (kind 66); the concrete job does its whole work in its
// constructor, over the state this base prepares: the progress window, the target, the output
// directory and base name, the model walker, the design header, the sorted text records of the
// design's notes, and the job's state (alive, cancelled, status and error texts). The cursors
// and field getters the concrete jobs write with are listed below.
//
// A job is alive while its options word is nonzero; the first failure or a cancel zeroes it,
// and every later service returns at once (cursors 0, getters an empty text, numbers -1).
//
// Text records (the notes), little-endian, each starting on a multiple of 4:
//
//     uint8 8, uint8 0, uint16 0, uint32 body size ((n + 11) / 4 * 4),
//     int16 first key, int16 second key, uint8 0, uint8 1, uint8 n, n characters, uint8 0
//
// A line longer than 255 bytes is cut at 255 (at a character boundary). Sizes are 64-bit and
// every growth is checked: a failed one stops the job with its message.
#pragma once

#include "export/framework/job_output.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CAltFormatDocument;
class CDbIterator;
class CDesignHeader;
class CInstanceItem;
class CModelObject;
class CModelWalkJob;
class CMultiObject;
class CNameValueItem;

class CJob {
public:
    // Options word bits.
    enum : uint32_t {
        kAlive = 0x01,         // keeps the word nonzero
        kDescend = 0x02,       // walker: descend into hierarchical instances
        kFromDesign = 0x04,    // the design written to its file first (its pending changes);
                               // references from the design's nets, not the sub-instances
        kFileNames = 0x08,     // walker: keep the masters' file names
        kNoNames = 0x10,       // walker: no hierarchy names
        kNoStack = 0x20,       // walker: no hierarchy stack
        kThroughMaster = 0x40, // texts of instance-derived objects through their master or owner
    };

    // nFormatCode 1 (reload mode): the design's tree is read again from its file (unless it has
    // unsaved changes: then it is exported as it is, and the log says why), and identity numbers
    // of parts are those of their masters.
    CJob(CModelObject* pTarget, const CString& firstName, const CString& secondName, uint32_t nOptions,
         int nFormatCode = 0);
    virtual ~CJob();
    CJob(const CJob&) = delete;
    CJob& operator=(const CJob&) = delete;

    // --- State ---
    BOOL IsAlive() const { return m_nOptions != 0; }
    BOOL IsCancelled() const { return m_bCancelled; }
    uint32_t GetOptions() const { return m_nOptions; }
    const CString& GetErrorText() const { return m_errorText; }
    const CString& GetStatusText() const { return m_statusText; }
    const CString& GetBaseName() const { return m_baseName; }
    const CString& GetDirectory() const { return m_directory; }
    CModelObject* GetTarget() const { return m_pTarget; }
    CAltFormatDocument* GetDesign() const { return m_pDesign; }
    int GetReloadMode() const { return m_nReloadMode; }
    const CString& GetFirstName() const { return m_firstName; }
    const CString& GetSecondName() const { return m_secondName; }
    CModelWalkJob* GetWalker() const { return m_pWalker.get(); }
    CDesignHeader* GetHeader() const { return m_pHeader.get(); }

    // Nonzero while alive; every tenth call asks the progress window.
    BOOL PollCancel();
    BOOL SetStatus(UINT nID);
    BOOL SetStatus(const CString& text);
    // Stops the job: the error text becomes string nID (unless empty), the options word 0.
    void Stop(UINT nID);
    void StopWithText(const CString& errorText);
    // Stops as a nested job stopped: its error text, and cancelled when it was.
    void StopAs(const CJob& nested);

    void StartModelWalk();
    void CollectReferences();
    BOOL ContainsReference(const CString& name, const CString& value) const;
    void FreeBuffers();
    // Reports a buffer that cannot grow (its name as the argument) and stops the job.
    void ShowResourceError(const CString& text);

    // --- Text records ---
    // Appends the records of one block's text (lines split at CR LF, or LF), keys (n1, n2 + line).
    BOOL AddTextRecords(int16_t nFirst, int16_t nSecond, const CString& text);
    // Sorts the line index by the two keys (a diminishing-gap exchange sort, as the records were
    // always sorted).
    void SortTextRecords();
    uint32_t GetLineCount() const { return m_nLineCount; }
    int16_t GetLineFirstKey(uint32_t i) const;
    int16_t GetLineSecondKey(uint32_t i) const;
    CString GetLineText(uint32_t i) const;
    // The runs of the notes: a run starts at a line "|x" (x not a blank) and holds the following
    // lines of its first key; for each run the heading, then each of its lines that starts with '|'.
    void ForEachNoteRun(const std::function<void()>& heading,
                        const std::function<void(const CString&)>& line);
    // Caps of the record buffer (a test lowers them to see a failed growth).
    static void SetBufferLimit(uint64_t nBytes);

    // --- Cursors (1 while an item is current; the call after the last returns 0 and resets) ---
    BOOL NextChild();
    BOOL NextSubInstance();
    BOOL NextSubInstanceMember();
    BOOL NextSubInstancePin();
    BOOL NextSubInstanceLabel();
    BOOL NextNet();
    BOOL NextNetMember();
    BOOL NextNetPin();
    BOOL NextNetLabel();
    BOOL NextSeenName();
    BOOL NextReference();

    CModelObject* GetCurrentChild() const { return m_pChild; }
    CModelObject* GetCurrentSubInstance() const { return m_pSubInstance; }
    CModelObject* GetCurrentMember() const { return m_pMember; }
    CModelObject* GetCurrentPin() const { return m_pPin; }
    CModelObject* GetCurrentPinInstance() const { return m_pPinInstance; }
    CModelObject* GetCurrentLabel() const { return m_pLabel; }
    CMultiObject* GetCurrentNet() const { return m_pNet; }
    int GetPinFlag() const { return m_nPinFlag; }
    int GetNumberTextFlag() const { return m_nNumberTextFlag; }
    const CString& GetListedName() const { return m_listedName; }
    const CString& GetReferenceValue() const { return m_referenceValue; }
    const CString& GetReferenceName() const { return m_referenceName; }
    const CString& GetReferenceLabel() const { return m_referenceLabel; }
    uint32_t GetReferenceId() const { return m_nReferenceId; }

    // --- Field getters (one shared text each call overwrites; a dead job gives an empty one) ---
    const CString& GetPropertyText(CModelObject* pObject, UINT nNameId);
    const CString& GetPropertyTextByName(CModelObject* pObject, const CString& name);
    const CString& ResolvePropertyText(CModelObject* pObject, const CString& name);
    const CString& GetChildName();
    // The name of the current member (a port of the current sub-instance's net).
    const CString& GetMemberName();
    const CString& GetPinName();
    const CString& GetPinInstanceName();
    const CString& GetPinInstanceReference();
    const CString& GetPinNumber();
    const CString& GetNetName();
    // The identity word of the mirror, in the target, of the net the current child's port joins;
    // -1 when the child mirrors nothing or its port joins no net.
    int64_t GetChildNumber();
    // The net at the walker's current pin (the current part pin, or the current hierarchical
    // connection object): its name, an empty text when the job is dead, the pin's unit is not
    // placed or no net holds the pin; and the identity word of its mirror in the instance that
    // holds the pin, -1 in those cases and for a bus net (its members have numbers of their own).
    const CString& GetWalkPinName();
    int64_t GetWalkPinNumber();
    const CString& GetConnectionPinName();
    int64_t GetConnectionPinNumber();
    // The string table's text, kept once read: the jobs write the same few texts for every pin.
    static const CString& LoadText(UINT nID);
    // The name of the current sub-instance's master (its definition net).
    const CString& GetSubInstanceName();
    BOOL SubInstanceHasMembers();
    BOOL SubInstanceHasPins();
    BOOL IsSimpleSubInstance();

    // The pin type text of a type code (0..7, any other the unknown text).
    static UINT PinTypeTextId(int32_t nType);
    // The signal type of a pin, a pin mirror (its master pin's) or a signal; -1 for other objects.
    static int32_t SignalTypeOf(CModelObject* pObject);
    // The 32-bit word that identifies an object: an item's number; 0 for others.
    static uint32_t IdentityWord(const CModelObject* pObject);
    // A name for a second object of that name, so that the file keeps the two apart: the name and
    // "_2", "_3" ..., the first the test does not find taken.
    static CString NameApart(const CString& name, const std::function<bool(const CString&)>& isTaken);

protected:
    // Output files of the job under its directory and base name.
    std::unique_ptr<CJobOutput> MakeOutput(UINT nIDEnding) const;
    // Names the outputs anew after the text (reduced to a plain file title, and told).
    void NameOutputs(const CString& nameSource);
    // Option 0x04: saves a design with unsaved changes; a failed save stops the job.
    BOOL FlushDesign();
    // Reload mode: the design's tree read again from its file, through the front end's hook when
    // one is installed. FALSE when the design is kept as it is open; a failed read throws.
    BOOL ReloadDesign();
    // Each hierarchical instance the walker stacked, the last first, while the job is alive (the
    // walker restarted with the hierarchy status before each); a visit that returns false ends
    // the walk. Then the walker's hierarchy stack goes.
    void ForEachStackedInstance(const std::function<bool(CInstanceItem*)>& visit);
    // Runs the step while the job is alive; a class-library exception from it stops the job (2844).
    void RunGuarded(const std::function<void()>& step);
    // Commits the outputs when the job is alive, else discards them; on a discard, or a failed
    // commit, the user is told which files were not written. TRUE when all were written.
    BOOL FinishOutputs(const std::vector<CJobOutput*>& outputs);

private:
    struct CReference {
        CString name, value, label;
        uint32_t nId = 0;
    };

    void Construct(CModelObject* pTarget);
    void GatherTextRecords();
    void ReleaseObjects();
    void AddReferences(CModelObject* pObject, const CString& name, uint32_t nId);
    BOOL GrowLineIndex();
    BOOL GrowRecordArea(uint64_t nNeeded);
    // A cursor that cannot go on: its message, the job stopped, its state freed.
    BOOL FailCursor(UINT nMessage);
    // Whether the object lies in the target's subtree.
    bool IsUnderTarget(const CModelObject* pObject) const;
    // The definition net of the current sub-instance; null without one.
    CNameValueItem* SubInstanceNet() const;
    const CString& Result(const CString& text);
    // The name of the net at the walker's current part pin or hierarchical connection object.
    const CString& PinConnectionName(bool bConnectionPin);

    uint32_t m_nOptions;
    CModelObject* m_pTarget = nullptr;
    CAltFormatDocument* m_pDesign = nullptr;
    CString m_firstName, m_secondName;
    std::unique_ptr<CModelWalkJob> m_pWalker;
    std::unique_ptr<std::vector<CString>> m_pSeenNames;
    std::unique_ptr<std::unordered_set<std::string>> m_pSeenKeys;
    std::vector<CReference> m_references;
    size_t m_nReferencePosition = 0;
    CString m_referenceValue, m_referenceName, m_referenceLabel;
    uint32_t m_nReferenceId = 0;
    CString m_listedName;

    // The record buffer: offsets of the records in sorted order, and the records.
    std::vector<uint64_t> m_lineIndex;
    uint32_t m_nLineCount = 0;
    std::vector<uint8_t> m_recordArea;
    uint64_t m_nRecordAreaUsed = 0;

    std::unique_ptr<CDesignHeader> m_pHeader;
    CModelObject* m_pChild = nullptr;
    CModelObject* m_pSubInstance = nullptr;
    CModelObject* m_pMember = nullptr;
    CModelObject* m_pPin = nullptr;
    CModelObject* m_pPinInstance = nullptr;
    int m_nNumberTextFlag = 0;
    int m_nPinFlag = 0;
    CModelObject* m_pLabel = nullptr;
    CMultiObject* m_pNet = nullptr;
    CString m_baseName, m_directory;
    BOOL m_bCancelled = FALSE;
    CString m_statusText, m_errorText;
    uint32_t m_nPollCounter = 0;
    int m_nReloadMode = 0;
    CString m_result;

    // Cursor state: one sweep at a time per cursor.
    std::unique_ptr<CDbIterator> m_pChildIter, m_pSubIter, m_pNetIter, m_pNetMemberIter, m_pNetPinIter;
    std::unique_ptr<CDbIterator> m_pSubMemberIter, m_pSubLabelIter, m_pSubPinIter;
    std::unordered_set<std::string> m_subPinKeys;
    std::vector<CString> m_netLabels;
    size_t m_nNetLabelPosition = 0;
    size_t m_nSeenPosition = 0;
    bool m_bSeenSweep = false;
    bool m_bNetMemberSweep = false;
    bool m_bNetPinSweep = false;
    std::unordered_set<std::string> m_netPinKeys;
};
