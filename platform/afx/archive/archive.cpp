/*
 * Moves bytes between a CFile and a memory buffer, and builds strings, counts, class references
 * and object graphs on top of that. Storing fills the buffer and writes it out when the next item
 * does not fit; loading refills it and keeps the unread tail. Objects and classes share one run of
 * indexes, handed out in stream order, so that a repeated one is stored as a short back-reference.
 * Reader and writer must therefore assign indexes at the same points. Close, or the destructor
 * unless told otherwise, flushes what is pending and lets go of the file without closing it.
 */
#include "platform/afx/archive/archive.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// In a 16-bit tag the top bit marks a class and the other bits hold its index. 0x7FFF announces a
// 32-bit tag, whose own top bit marks a class, and 0xFFFF announces a class description not stored
// before.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// Kept below bit 31, so an index cannot run into the class flag of a 32-bit tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
constexpr size_t nMinBufSize = 128;
// Class names longer than this are not read back (nor are they ever written by us).
constexpr WORD nMaxClassNameLength = 63;
// Long strings are read in steps, so that a huge length in damaged data allocates only as much
// as the data really holds before the end shows.
constexpr size_t nStringStep = 1 << 16;

// Six payload bits go into each continuation byte and the rest into the lead byte: U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i skips the low half just used.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode) {
    m_nBufSize = std::max<size_t>(nBufSize > 0 ? static_cast<size_t>(nBufSize) : 0, nMinBufSize);
    // A caller's buffer is used only when it has at least 128 bytes, and it must then outlive the
    // archive. Otherwise the archive allocates its own.
    if (lpBuf != nullptr && nBufSize >= static_cast<int>(nMinBufSize)) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    } else {
        m_buffer.resize(m_nBufSize);
        m_lpBufStart = m_buffer.data();
    }
    m_lpBufCur = m_lpBufStart;
    // m_lpBufMax means the end of the valid data when loading, so it starts out empty, but the end
    // of the free room when storing.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    if (pFile != nullptr)
        m_strFileName = pFile->GetFilePath();
}

// A failed final flush is swallowed here, because a destructor must not throw. Code that needs to
// know whether the last bytes were written has to call Close itself.
CArchive::~CArchive() {
    if (m_pFile != nullptr && (m_nMode & bNoFlushOnDelete) == 0) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::Throw(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}

// The file pointer is null after Close or Abort, so using the archive later throws instead of
// writing through it.
void CArchive::CheckStoring() const {
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckLoading() const {
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
}

// Reading the schema also clears it: a second call within the same Serialize returns -1.
UINT CArchive::GetObjectSchema() {
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

void CArchive::WriteBuffer() {
    size_t n = static_cast<size_t>(m_lpBufCur - m_lpBufStart);
    // Rewound before the write, so that if the write throws, the bytes are not sent again by a
    // later flush or by the destructor.
    m_lpBufCur = m_lpBufStart;
    if (n != 0)
        m_pFile->Write(m_lpBufStart, static_cast<UINT>(n));
}

// Moves the unread bytes to the front and reads behind them until nBytesNeeded are there or the
// file ends, then returns how many are available, which may be fewer or more than asked. The
// request must not exceed m_nBufSize, since no more than that fits.
size_t CArchive::FillBufferNoThrow(size_t nBytesNeeded) {
    size_t nUnread = static_cast<size_t>(m_lpBufMax - m_lpBufCur);
    if (nUnread != 0 && m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, nUnread);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnread;
    while (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < nBytesNeeded) {
        size_t nFree = m_nBufSize - static_cast<size_t>(m_lpBufMax - m_lpBufStart);
        UINT nRead = m_pFile->Read(m_lpBufMax, static_cast<UINT>(nFree));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
    return static_cast<size_t>(m_lpBufMax - m_lpBufCur);
}

void CArchive::FillBuffer(size_t nBytesNeeded) {
    if (FillBufferNoThrow(nBytesNeeded) < nBytesNeeded)
        Throw(CArchiveException::endOfFile);
}

// Returns fewer bytes than asked at the end of the file instead of throwing, so callers compare
// the result with the size they need.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    if (nMax == 0)
        return 0;
    auto* p = static_cast<BYTE*>(lpBuf);
    size_t nDone = std::min<size_t>(nMax, static_cast<size_t>(m_lpBufMax - m_lpBufCur));
    std::memcpy(p, m_lpBufCur, nDone);
    m_lpBufCur += nDone;
    size_t nLeft = nMax - nDone;
    // The buffer has been drained by now, so going round it keeps the bytes in order.
    if (nLeft >= m_nBufSize) {
        // Large reads go straight to the file.
        nDone += m_pFile->Read(p + nDone, static_cast<UINT>(nLeft));
    } else if (nLeft != 0) {
        size_t nCopy = std::min(nLeft, FillBufferNoThrow(nLeft));
        std::memcpy(p + nDone, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nDone += nCopy;
    }
    return static_cast<UINT>(nDone);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    if (nMax == 0)
        return;
    if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < nMax) {
        // What is buffered must go out first, or a large block written directly would land ahead
        // of older data.
        WriteBuffer();
        if (nMax >= m_nBufSize) {
            m_pFile->Write(lpBuf, nMax);
            return;
        }
    }
    std::memcpy(m_lpBufCur, lpBuf, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush() {
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    // The file position is ahead of the reader by the unread bytes. With 128 bytes buffered and
    // 100 used, the file moves back 28, so whoever uses it next continues where the archive
    // stopped.
    if (m_lpBufMax != m_lpBufCur)
        m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart;
}

// Flush needs the file pointer, so it is dropped only afterwards. If Flush throws, the pointer
// stays set.
void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// Discards whatever is buffered without touching the file. With the pointer null, the destructor
// does nothing more.
void CArchive::Abort() {
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_pFile = nullptr;
}

// --- Strings and counts ---

void CArchive::WriteStringLength(ULONGLONG nLength) {
    // The length takes the shortest form that fits, each form's top value announcing the next
    // wider one: 300 is stored as the byte 0xFF and the word 300.
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
        return;
    }
    *this << static_cast<BYTE>(0xFF);
    // The limit is 0xFFFE and not 0xFFFF because the reader takes the word 0xFFFE as the mark of
    // UTF-16 text. A length of 65534 therefore goes into the 32-bit form.
    if (nLength < 0xFFFE) {
        *this << static_cast<WORD>(nLength);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (nLength < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(nLength);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<uint64_t>(nLength);
}

ULONGLONG CArchive::ReadStringLength(bool* pbWide) {
    *pbWide = false;
    // The result counts characters, not bytes. For UTF-16 text the mark is followed by a fresh
    // length: the byte 0xFF, the word 0xFFFE and the byte 5 mean five units, or ten bytes.
    BYTE bLength;
    *this >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    *this >> wLength;
    if (wLength == 0xFFFE) {
        // UTF-16 text; the length proper follows.
        *pbWide = true;
        *this >> bLength;
        if (bLength < 0xFF)
            return bLength;
        *this >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    *this >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    uint64_t qwLength;
    *this >> qwLength;
    return qwLength;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // Unlike a string length, a count has no byte form and no UTF-16 mark, so 65534 still fits the
    // word.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<uint64_t>(dwCount);
}

// The file position already lies behind the buffered bytes, so these are added: a 1000-byte file
// at position 128 with 28 bytes unread has 900 left.
ULONGLONG CArchive::BytesLeft() const {
    ULONGLONG nBuffered = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    try {
        ULONGLONG nLength = m_pFile->GetLength();
        ULONGLONG nPosition = m_pFile->GetPosition();
        return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
    } catch (CException* e) {
        // A file that cannot tell its length: no limit.
        e->Delete();
        return ULLONG_MAX;
    }
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount;
    *this >> wCount;
    // Counts up to 65534 return here without the check against the remaining data below.
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    ULONGLONG nCount = dwCount;
    if (dwCount == 0xFFFFFFFF) {
        uint64_t qwCount;
        *this >> qwCount;
        nCount = qwCount;
    }
    // Every element takes at least a byte: a larger count is damage, and would make a reader
    // that sizes its storage first ask for more memory than the data could fill.
    if (nCount > BytesLeft())
        Throw(CArchiveException::badIndex);
    return static_cast<DWORD_PTR>(nCount);
}

CArchive& operator<<(CArchive& ar, const CString& string) {
    ar.WriteStringLength(static_cast<ULONGLONG>(string.GetLength()));
    ar.Write(string.GetString(), static_cast<UINT>(string.GetLength()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
    bool bWide = false;
    ULONGLONG nLength = ar.ReadStringLength(&bWide);
    const size_t nCharSize = bWide ? 2 : 1;
    // Keeps the size in bytes within INT_MAX, dividing the limit instead of multiplying a length
    // from the data, which could overflow.
    if (nLength > static_cast<ULONGLONG>(INT_MAX) / nCharSize)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const size_t nBytes = static_cast<size_t>(nLength) * nCharSize;
    std::string bytes;
    while (bytes.size() < nBytes) {
        // A step is at least 64 KB and otherwise doubles what has been read: 200000 bytes arrive
        // as 65536, 65536 and 68928.
        size_t nStep = std::min(nBytes - bytes.size(), std::max(nStringStep, bytes.size()));
        size_t nOld = bytes.size();
        bytes.resize(nOld + nStep);
        if (ar.Read(bytes.data() + nOld, static_cast<UINT>(nStep)) != nStep)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    if (bWide) {
        // Units are put together low byte first, so the result does not depend on the machine's
        // byte order.
        std::u16string units(nBytes / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                             (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
        string = CString(Utf16ToUtf8(units));
    } else {
        string = CString(std::move(bytes));
    }
    return ar;
}

// --- Objects and classes ---

void CArchive::EnsureMap() {
    if (m_bMapReady)
        return;
    m_bMapReady = true;
    if (IsStoring())
        m_storeMap[nullptr] = wNullTag;
    else
        m_loadArray.assign(1, LoadedEntry{});
    m_nMapCount = 1;
}

DWORD CArchive::NextMapIndex() {
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

// Gives an object that was not passed through WriteObject or ReadObject an index, so that
// back-references to it work. Storing and loading must call it at the same point in the stream, or
// all later indexes shift. Null only sets up the map.
void CArchive::MapObject(const CObject* pOb) {
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
    EnsureMap();
    if (pOb == nullptr)
        return;
    if (IsStoring()) {
        m_storeMap[pOb] = NextMapIndex();
    } else {
        // The counter and m_loadArray grow together, one entry per index, because a back-reference
        // is looked up by its position in the array.
        NextMapIndex();
        m_loadArray.push_back(LoadedEntry{const_cast<CObject*>(pOb), nullptr, 0});
    }
}

// Returns false and writes nothing when the key has no index yet; the caller then writes the full
// form. A class at index 5 gives the tag 0x8005, an object at index 5 gives 0x0005.
bool CArchive::WriteBackReference(const void* pKey, bool bClass) {
    auto it = m_storeMap.find(pKey);
    if (it == m_storeMap.end())
        return false;
    DWORD nIndex = it->second;
    if (nIndex < wBigObjectTag)
        *this << static_cast<WORD>((bClass ? wClassTag : 0) | nIndex);
    else
        *this << wBigObjectTag << static_cast<DWORD>((bClass ? dwBigClassTag : 0) | nIndex);
    return true;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    // Schema 0xFFFF marks a class that cannot be stored as an object.
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    EnsureMap();
    if (WriteBackReference(pClassRef, true))
        return;
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // The index is taken after the description is written; ReadClass likewise takes it after
    // loading one.
    m_storeMap[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    EnsureMap();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    if (WriteBackReference(pOb, false))
        return;
    // The class takes its index before the object. The first object in an archive thus has class 1
    // and object 2; a second one of that class writes 0x8001 and becomes object 3.
    WriteClass(pOb->GetRuntimeClass());
    // Entered before Serialize, so that an object that refers back to itself, directly or through
    // others, is written as a back-reference instead of recursing without end.
    m_storeMap[pOb] = NextMapIndex();
    // The class library's Serialize takes a mutable object even when storing.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class of the object that follows, or null with the object's index in *pObTag when
// the stream holds a back-reference or the null object. A caller that passes no pObTag accepts
// only a class.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckLoading();
    EnsureMap();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if ((obTag & dwBigClassTag) == 0) {
        // An object, not a class.
        if (pObTag == nullptr)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
            Throw(CArchiveException::badClass);
        // A schema that differs from the program's is accepted only for a versionable class, whose
        // Serialize can ask for the stored number through GetObjectSchema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0)
            Throw(CArchiveException::badSchema);
        NextMapIndex();
        m_loadArray.push_back(LoadedEntry{nullptr, pClassRef, nSchema});
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The index comes from the data, so it is checked for range and for naming a class entry;
        // object entries have a null pClass.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() ||
            m_loadArray[nClassIndex].pClass == nullptr)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        // A back-reference: index 0 is the null object; a class index is no object.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass != nullptr)
            Throw(CArchiveException::badIndex);
        // This may be an object whose Serialize is still running, when the stored graph contains a
        // cycle.
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        if (pOb != nullptr)
            ++m_sharedObjects[pOb];
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        Throw(CArchiveException::badClass);
    size_t nIndex = m_loadArray.size();
    try {
        // Takes the same index as the writer did, after the class and before the contents. Until
        // the object is in m_loadArray nothing else owns it, hence the delete when the index limit
        // is reached.
        NextMapIndex();
    } catch (...) {
        delete pOb;
        throw;
    }
    m_loadArray.push_back(LoadedEntry{pOb, nullptr, 0});
    // Nested objects are read inside Serialize and set their own schema, so the outer value is put
    // back afterwards.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody holds the half-read object yet.
        m_loadArray[nIndex].pObject = nullptr;
        m_sharedObjects.erase(pOb);
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

// A null pointer is valid here and is stored as the null tag.
CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

// Accepts an object of whatever class the stream names; the caller must check the type before
// casting.
CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// --- Class references ---

void CRuntimeClass::Store(CArchive& ar) const {
    // The name is stored without its terminating null, and Load adds that again.
    WORD nLength = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema;
    WORD nLength;
    ar >> wSchema >> nLength;
    *pwSchemaNum = wSchema;
    char szClassName[nMaxClassNameLength + 1];
    // szClassName has room for 63 characters and the terminator, so the length is checked before
    // the name is read into it.
    if (nLength > nMaxClassNameLength)
        return nullptr;
    if (ar.Read(szClassName, nLength) != nLength)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // A null inside the name would end the lookup early and could match a different, shorter class
    // name.
    if (std::memchr(szClassName, '\0', nLength) != nullptr)
        return nullptr;
    szClassName[nLength] = '\0';
    // Null when no class of that name is found, which ReadClass turns into a badClass exception.
    return FromName(szClassName);
}
