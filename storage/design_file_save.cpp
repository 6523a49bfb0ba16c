// Saving a design file. The new file is built beside the design under its temporary name, from a
// byte copy of the current file (so that elements never loaded come along unchanged), or from a
// fresh skeleton at the first save; the header and what the registries ask for are written, the
// file is committed and synced, the current file is kept as the backup (a hard link, else a
// copy) and the new file is renamed over the path. Up to that rename the path holds the old
// file; the backup is replaced only once the new file is in. A failure deletes the temporary
// file and puts the registry entries back as they were, so the next save writes the same.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_item.h"
#include "foundation/app_exception.h"
#include "platform/win/kernel/path.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace wd_record;
using namespace wd_storage;
using namespace wd_design_file;

namespace {

constexpr DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// The backup being made, until the new file is in place.
constexpr char s_szPendingBackupSuffix[] = "~";

std::string Posix(const CString& path) {
    return WdToPosixPath(path);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies the file's bytes and its permission bits; false (errno set) on failure, with nothing
// left at the destination.
bool CopyFileBytes(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    const int out =
        ::fstat(in, &st) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    bool bDone = out >= 0;
    if (bDone) {
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const ssize_t nRead = ::read(in, buffer.data(), buffer.size());
            if (nRead < 0 && errno == EINTR)
                continue;
            if (nRead <= 0) {
                bDone = nRead == 0;
                break;
            }
            for (ssize_t nDone = 0; nDone < nRead && bDone;) {
                const ssize_t n = ::write(out, buffer.data() + nDone, static_cast<size_t>(nRead - nDone));
                if (n < 0 && errno == EINTR)
                    continue;
                bDone = n > 0;
                nDone += n > 0 ? n : 0;
            }
            if (!bDone)
                break;
        }
        bDone = bDone && ::fchmod(out, st.st_mode & 07777) == 0;
    }
    const int nError = errno;
    if (out >= 0 && ::close(out) != 0)
        bDone = false;
    ::close(in);
    if (!bDone && out >= 0)
        ::unlink(to.c_str());
    errno = nError;
    return bDone;
}

bool SyncPath(const std::string& path, int nFlags) {
    const int fd = ::open(path.c_str(), nFlags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bSynced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return bSynced;
}

std::string FolderOf(const std::string& path) {
    const size_t nSlash = path.find_last_of('/');
    return nSlash == std::string::npos ? std::string(".")
           : nSlash == 0               ? std::string("/")
                                       : path.substr(0, nSlash);
}

void WriteCount(CFile* pStream, int nCount) {
    if (nCount > INT16_MAX)
        throw new CStatusException(CStatus(WD_E_COUNT_TOO_LARGE));
    WriteI16(pStream, static_cast<int16_t>(nCount));
}

// What a save changes in the registries and the document, kept to be put back when it fails.
class CSaveSnapshot {
public:
    explicit CSaveSnapshot(CModelDocument& document) : m_document(document) {
        m_saveTime = document.GetModifiedTime();
        m_bModified = document.IsModified();
        m_pAlt = dynamic_cast<CAltFormatDocument*>(&document);
        m_bInstanceDataChanged = m_pAlt != nullptr && m_pAlt->IsInstanceDataChanged();
        for (int nKind : kRegistryKinds) {
            CNameRegistry* pRegistry = document.GetCollection(nKind);
            POSITION pos = pRegistry->GetStartPosition();
            CStatus status;
            while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status)) {
                m_entries.emplace_back(pEntry, *pEntry);
                if (pEntry->touched && dynamic_cast<CStorageKeptObject*>(pEntry->object) != nullptr)
                    m_keptObjects.push_back(pEntry->object);
            }
        }
    }
    // A container that wrote its pages into the discarded file has taken their flags back: it
    // commits every page again, so that the next save writes them all.
    void Restore() {
        for (auto& [pEntry, saved] : m_entries)
            *pEntry = saved;
        for (CModelObject* pObject : m_keptObjects) {
            CStatus ignored;
            pObject->MarkItemsChanged(ignored);
        }
        m_document.SetModifiedTime(m_saveTime);
        m_document.SetModifiedFlag(m_bModified);
        // The hierarchy's user data is not in any file yet: it still asks to be saved.
        if (m_pAlt != nullptr && m_bInstanceDataChanged)
            m_pAlt->SetInstanceDataChanged(TRUE);
    }

private:
    CModelDocument& m_document;
    CTime m_saveTime;
    BOOL m_bModified = FALSE;
    CAltFormatDocument* m_pAlt = nullptr;
    BOOL m_bInstanceDataChanged = FALSE;
    std::vector<std::pair<CNameRegistryEntry*, CNameRegistryEntry>> m_entries;
    std::vector<CModelObject*> m_keptObjects;
};

} // namespace

namespace {

// The second format's document, null for a design file's.
CAltFormatDocument* SecondFormat(CModelDocument& document) {
    CStatus ignored;
    return document.GetKind(ignored) == WD_KIND_ALT_DOCUMENT ? dynamic_cast<CAltFormatDocument*>(&document)
                                                             : nullptr;
}

bool IsStoredKind(CModelDocument& document) {
    CStatus ignored;
    return document.GetKind(ignored) == WD_KIND_MODEL_DOCUMENT || SecondFormat(document) != nullptr;
}

} // namespace

CStatus CDesignFileStorage::Save(CModelDocument& document) {
    if (!IsStoredKind(document))
        return CStatus(WD_E_NOT_AVAILABLE);
    return SaveTo(document, document.GetPathName(), document.GetPathName(), true);
}

// The engine gives a fresh name beside its target and renames the file over the target itself:
// nothing is kept as a backup under the fresh name.
CStatus CDesignFileStorage::SaveAs(CModelDocument& document, LPCSTR lpszPathName) {
    if (!IsStoredKind(document))
        return CStatus(WD_E_NOT_AVAILABLE);
    const CString target(lpszPathName);
    CStatus status = SaveTo(document, document.GetPathName(), target, false);
    if (status >= 0)
        document.SetPathName(target);
    return status;
}

CStatus CDesignFileStorage::SaveTo(CModelDocument& document, const CString& source, const CString& target,
                                   bool bBackup) {
    CAltFormatDocument* pAlt = SecondFormat(document);
    const std::string temporary = Posix(TemporaryPath(target, pAlt != nullptr));
    const std::string backup = Posix(BackupPath(target, pAlt != nullptr));
    const std::string pendingBackup = backup + s_szPendingBackupSuffix;
    const std::string targetPath = Posix(target);
    // Leftovers of an interrupted save.
    ::unlink(temporary.c_str());
    ::unlink(pendingBackup.c_str());

    CSaveSnapshot snapshot(document);
    // Changes of the instance data made while the save runs count for the next one.
    if (pAlt != nullptr)
        pAlt->SetInstanceDataChanged(FALSE);
    m_pendingRemovals.clear();
    CStatus status = RunCatching([&] {
        CRef<IStorage> root;
        {
            // The current file, held against writers while it is copied.
            CRef<IStorage> current;
            const HRESULT hr = OpenDesignFileForLoad(source, current);
            if (hr == STG_E_FILENOTFOUND) {
                const HRESULT hrCreate = StgCreateDocfile(temporary.c_str(), kCreateMode, 0, root.Out());
                if (FAILED(hrCreate))
                    return CStatus().FromStorageError(hrCreate);
                CStatus skeleton;
                CreateStorageSkeleton(document, skeleton, root.Get());
                if (skeleton.IsFailure())
                    return skeleton;
            } else if (FAILED(hr)) {
                return CStatus().FromStorageError(hr);
            } else {
                if (!CopyFileBytes(Posix(source), temporary))
                    return CStatus().FromFileException(CFileException::OsErrorToException(errno), errno);
                const HRESULT hrOpen =
                    StgOpenStorage(temporary.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                   0, root.Out());
                if (FAILED(hrOpen))
                    return CStatus().FromStorageError(hrOpen);
            }
        }
        CStatus written = WriteDocument(document, root.Get());
        if (written.IsFailure())
            return written;
        const HRESULT hrCommit = root->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
        if (FAILED(hrCommit))
            return CStatus().FromStorageError(hrCommit);
        root.Reset();
        // The final release may write once more: the file is made durable after it.
        if (!SyncPath(temporary, O_RDONLY))
            return CStatus().FromFileException(CFileException::OsErrorToException(errno), errno);
        return CStatus();
    });
    if (status.IsFailure()) {
        ::unlink(temporary.c_str());
        snapshot.Restore();
        m_pendingRemovals.clear();
        return status;
    }

    // The old file becomes the backup only once the new one has taken its place.
    const bool bKeepBackup = bBackup && IsRegularFile(targetPath);
    if (bKeepBackup && ::link(targetPath.c_str(), pendingBackup.c_str()) != 0 &&
        !CopyFileBytes(targetPath, pendingBackup)) {
        ::unlink(temporary.c_str());
        snapshot.Restore();
        m_pendingRemovals.clear();
        return CStatus(WD_E_FILE_NOT_REPLACED);
    }
    if (std::rename(temporary.c_str(), targetPath.c_str()) != 0) {
        ::unlink(pendingBackup.c_str());
        ::unlink(temporary.c_str());
        snapshot.Restore();
        m_pendingRemovals.clear();
        return CStatus(WD_E_FILE_NOT_REPLACED);
    }
    // The design is saved; a backup that cannot take its name leaves the previous one.
    if (bKeepBackup && std::rename(pendingBackup.c_str(), backup.c_str()) != 0)
        ::unlink(pendingBackup.c_str());
    SyncPath(FolderOf(targetPath), O_RDONLY | O_DIRECTORY);
    FinishSave(document);
    return CStatus();
}

CStatus CDesignFileStorage::WriteDocument(CModelDocument& document, IStorage* pRoot) {
    CStatus status;
    WriteHeaderStream(document, status, pRoot);
    if (status.IsFailure())
        return status;
    const int nAtoms = document.GetAtomCount();
    if (CAltFormatDocument* pAlt = SecondFormat(document)) {
        pAlt->SaveStoredHierarchy(status, pRoot);
        if (status.IsFailure())
            return status;
    }
    SaveCollections(document, status, pRoot);
    if (status.IsFailure())
        return status;
    // Elements written may have taken new name atoms: the header must list them. Its save time
    // stays, so that the registries just written are not older than it.
    if (document.GetAtomCount() != nAtoms)
        status = WriteHeader(document, pRoot);
    return status;
}

void CDesignFileStorage::CreateStorageSkeleton(CModelDocument&, CStatus& status, IStorage* pRoot) {
    const char* const storages[7] = {kItemContainerStorage, kKind36Storage,           kNamedListStorage,
                                     kDrawingStorage,       kGraphicContainerStorage, kSpareStorages[0],
                                     kSpareStorages[1]};
    for (const char* pszName : storages) {
        CRef<IStorage> pStorage;
        HRESULT hr = CreateSubStorage(pRoot, pszName, kCreateMode, pStorage);
        if (SUCCEEDED(hr))
            hr = pStorage->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
        if (FAILED(hr)) {
            status.FromStorageError(hr);
            return;
        }
    }
    const HRESULT hr = pRoot->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
    status = FAILED(hr) ? CStatus().FromStorageError(hr) : CStatus();
}

void CDesignFileStorage::WriteHeaderStream(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    document.SetModifiedTime(CTime::GetCurrentTime());
    status = WriteHeader(document, pRoot);
}

CStatus CDesignFileStorage::WriteHeader(CModelDocument& document, IStorage* pRoot) {
    if (CAltFormatDocument* pAlt = SecondFormat(document))
        return WriteAltHeader(*pAlt, pRoot);
    return WriteStream(pRoot, kHeaderStream,
                       [&](CFile* pStream) { return WriteHeaderStart(document, pStream, kSignature); });
}

CStatus CDesignFileStorage::WriteHeaderStart(CModelDocument& document, CFile* pStream,
                                             const char (&signature)[32]) {
    pStream->Write(signature, sizeof signature);
    WriteI16(pStream, kFormatVersionMajor);
    WriteI16(pStream, kFormatVersionMinor);
    WriteI32(pStream, document.GetCreatedTime().GetTime32());
    WriteI32(pStream, document.GetModifiedTime().GetTime32());
    WriteI32(pStream, document.GetNameCounter());
    CStatus status;
    WriteHeaderTables(document, status, pStream);
    return status;
}

void CDesignFileStorage::WriteHeaderTables(CModelDocument& document, CStatus& status, CFile* pStream) {
    status = RunGuarded([&] {
        CStatus ignored;
        WriteCount(pStream, document.GetFontCount());
        for (int i = 1; i < document.GetFontCount(); ++i)
            WriteLogFontRecord(pStream, *document.GetFont(i));
        for (int nSlot = 0; nSlot < WD_FONT_SLOTS; ++nSlot)
            WriteI16(pStream, document.GetFontSlot(nSlot));
        WriteI32(pStream, document.GetOptionB());
        WriteI32(pStream, document.GetOptionA());
        for (int nSlot = 1; nSlot <= WD_TEXT_SLOTS; ++nSlot)
            WriteString(pStream, document.GetTextSlot(nSlot, ignored));
        uint8_t page[PageRecord::kSize];
        document.GetPageDefaults(ignored).ToBytes(page);
        pStream->Write(page, sizeof page);
        // Elements store atom numbers in 16 bits: a table past that cannot be saved at all.
        WriteCount(pStream, document.GetAtomCount());
        for (int i = 0; i < document.GetAtomCount(); ++i)
            WriteString(pStream, *document.GetAtomName(i, ignored));
        CNameMap* pNamed = document.GetMemberNames();
        WriteCount(pStream, pNamed->GetCount());
        for (const auto& [name, pListName] : pNamed->Entries<CString>()) {
            WriteString(pStream, name);
            WriteString(pStream, *pListName);
        }
        return CStatus();
    });
}
