// CArchive: the class library's binary serialization over a CFile, byte for byte in its format.
//
// Numbers are little-endian. Strings carry their byte length: below 255 one byte; else 0xFF and a
// WORD below 0xFFFE; else 0xFF 0xFFFF and a DWORD below 0xFFFFFFFF; else also 0xFFFFFFFF and a
// QWORD. A length prefixed with 0xFF 0xFFFE is in UTF-16 units and is read into UTF-8. Counts
// are a WORD below 0xFFFF, else 0xFFFF and a DWORD (and past that 0xFFFFFFFF and a QWORD).
//
// Objects: tag 0x0000 is the null object; 0xFFFF starts a new class (schema WORD, name length
// WORD, name bytes) followed by the new object's data; 0x8000 | n names class n, again followed
// by a new object; n alone is a back-reference to object n. Classes and objects are numbered
// together in the order of their first appearance, from 1 (0 is the null object). From index
// 0x7FFF on, the tag is 0x7FFF followed by a DWORD, with 0x80000000 set for a class.
//
// Malformed input raises CArchiveException: endOfFile for data that ends early, badIndex for an
// index or size that cannot be right, badClass for an unknown class or one of the wrong kind,
// badSchema for a schema a class does not read.
#pragma once

#include "platform/afx/core/exception.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"
#include "platform/win/types.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The file stays the caller's. A buffer below 128 bytes is taken as 128; lpBuf, when given,
    // is the caller's buffer of nBufSize bytes.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes the archive unless bNoFlushOnDelete; a failure there is lost, so callers that must
    // know call Close first.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read, once: the next call gives (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Reading delivers fewer bytes only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives the bytes read ahead back to the
    // file, so that its position is just after what was read.
    void Flush();
    void Close();
    // Drops the archive without writing what it holds.
    void Abort();

    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    // Reads a class tag. A back-reference to an object gives nullptr with its index in *pObTag
    // (badIndex when pObTag is nullptr). The schema read goes to *pSchema, or else to the
    // object schema.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Gives an object an index without writing it, so later references to it are back-references.
    void MapObject(const CObject* pOb);
    // Loading: true once a back-reference has handed pOb out again. An owner refuses such a member:
    // in damaged or crafted data it may be the owner itself or something another owner holds.
    BOOL IsObjectShared(const CObject* pOb) const { return m_sharedObjects.count(pOb) != 0; }
    // How many back-references have handed pOb out so far: an owner that holds it once more
    // than that made it itself.
    DWORD GetShareCount(const CObject* pOb) const {
        const auto it = m_sharedObjects.find(pOb);
        return it != m_sharedObjects.end() ? it->second : 0;
    }
    // Loading: a mark taken before a read, and whether pOb was made after it (not handed out by a
    // back-reference to something read before).
    size_t GetLoadMark() const { return m_loadArray.size(); }
    BOOL IsLoadedSince(size_t nMark, const CObject* pOb) const {
        for (size_t i = nMark; i < m_loadArray.size(); ++i)
            if (m_loadArray[i].pObject == pOb)
                return TRUE;
        return FALSE;
    }
    // After a failed read deleted what held pOb nHolds times: those holds are gone, and the
    // count again says how many holds beside its maker's are left. pOb stays shared.
    void ReleaseShares(const CObject* pOb, DWORD nHolds) {
        const auto it = m_sharedObjects.find(pOb);
        if (it != m_sharedObjects.end())
            it->second -= std::min(it->second, nHolds);
    }

    // A count of 0xFFFF or more that exceeds the bytes left in the data is badIndex.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    void WriteStringLength(ULONGLONG nLength);
    // The length that follows; *pbWide is set when the string is in UTF-16 units.
    ULONGLONG ReadStringLength(bool* pbWide);

    CArchive& operator<<(BYTE by) { return PutValue(by); }
    CArchive& operator<<(char ch) { return PutValue(ch); }
    CArchive& operator<<(WORD w) { return PutValue(w); }
    CArchive& operator<<(int16_t n) { return PutValue(n); }
    CArchive& operator<<(DWORD dw) { return PutValue(dw); }
    CArchive& operator<<(int32_t l) { return PutValue(l); }
    CArchive& operator<<(uint64_t qw) { return PutValue(qw); }
    CArchive& operator<<(int64_t n) { return PutValue(n); }
    CArchive& operator<<(float f) { return PutValue(f); }
    CArchive& operator<<(double d) { return PutValue(d); }
    // A flag has no width of its own: say which one is stored.
    CArchive& operator<<(bool) = delete;

    CArchive& operator>>(BYTE& by) { return GetValue(by); }
    CArchive& operator>>(char& ch) { return GetValue(ch); }
    CArchive& operator>>(WORD& w) { return GetValue(w); }
    CArchive& operator>>(int16_t& n) { return GetValue(n); }
    CArchive& operator>>(DWORD& dw) { return GetValue(dw); }
    CArchive& operator>>(int32_t& l) { return GetValue(l); }
    CArchive& operator>>(uint64_t& qw) { return GetValue(qw); }
    CArchive& operator>>(int64_t& n) { return GetValue(n); }
    CArchive& operator>>(float& f) { return GetValue(f); }
    CArchive& operator>>(double& d) { return GetValue(d); }

    // The document being read or written, for objects that need it.
    CDocument* m_pDocument = nullptr;
    // The file's path, named in the exceptions.
    CString m_strFileName;

private:
    static_assert(std::endian::native == std::endian::little, "archive values are stored as in memory");

    template <class T>
    CArchive& PutValue(T value) {
        CheckStoring();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            WriteBuffer();
        std::memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <class T>
    CArchive& GetValue(T& value) {
        CheckLoading();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            FillBuffer(sizeof(T));
        std::memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    void CheckStoring() const;
    void CheckLoading() const;
    [[noreturn]] void Throw(int cause) const;
    // Storing: empties the buffer into the file.
    void WriteBuffer();
    // Loading: reads until nBytesNeeded bytes are buffered (endOfFile when the data ends first).
    void FillBuffer(size_t nBytesNeeded);
    // As FillBuffer, but returns what it could get without throwing.
    size_t FillBufferNoThrow(size_t nBytesNeeded);
    // What the file can still deliver, the buffer included; ULLONG_MAX when it cannot tell.
    ULONGLONG BytesLeft() const;
    void EnsureMap();
    // Writes the tag of an object or class stored before; false when it is new.
    bool WriteBackReference(const void* pKey, bool bClass);
    DWORD NextMapIndex();

    struct LoadedEntry {
        CObject* pObject = nullptr;
        CRuntimeClass* pClass = nullptr; // set for a class entry
        UINT nSchema = 0;                // the schema stored with a class entry
    };

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    std::vector<BYTE> m_buffer;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    size_t m_nBufSize;

    bool m_bMapReady = false;
    DWORD m_nMapCount = 0;
    std::unordered_map<const void*, DWORD> m_storeMap;         // object or class -> index
    std::vector<LoadedEntry> m_loadArray;                      // index -> object or class
    std::unordered_map<const CObject*, DWORD> m_sharedObjects; // handed out by back-references
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
