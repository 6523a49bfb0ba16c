#include "converters/common/converter_utils.h"

#include "connect/instance_item.h"
#include "converters/common/converter_strings.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/model_object.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kTitlePropertyName = 3448;
constexpr int kCopyBlock = 1024;

void ShowFormatted(UINT nMessage, LPCSTR lpszInsert) {
    CString text;
    AfxFormatString1(text, nMessage, lpszInsert);
    ShowError(text, TRUE, nullptr);
}

CString RightAligned(uint32_t nValue, int nWidth) {
    CString field(' ', nWidth);
    int nPos = nWidth - 1;
    do {
        field.SetAt(nPos--, static_cast<char>('0' + nValue % 10));
        nValue /= 10;
    } while (nValue != 0 && nPos >= 0);
    return field;
}

// An instance item stands for its master.
CModelObject* ElementOf(CModelObject* pObject) {
    if (auto* pInstance = dynamic_cast<CInstanceItem*>(pObject))
        return pInstance->GetMaster();
    return pObject;
}

constexpr std::array<uint8_t, 256> MakeHashTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(13 * i % 256);
    return table;
}

} // namespace

const std::array<uint8_t, 256> g_nameHashTable = MakeHashTable();

BOOL CopyToPascalString(const CString& text, BYTE* pDest) {
    if (text.GetLength() > WD_PSTR_MAX)
        return FALSE;
    pDest[0] = static_cast<BYTE>(text.GetLength());
    std::memcpy(pDest + 1, text.GetString(), text.GetLength());
    return TRUE;
}

int FindFirstMismatch(const BYTE* a, const BYTE* b, int n) {
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return -1;
}

BOOL PascalStringsEqual(const BYTE* a, const BYTE* b) {
    return a[0] == b[0] && FindFirstMismatch(a + 1, b + 1, a[0]) == -1;
}

int ReadNamedValue(CModelObject* pObject, const CString& templ, CString& output) {
    CStatus status;
    if (templ.IsEmpty()) {
        output = pObject->GetPropertyText(LoadText(kTitlePropertyName), status);
        return 1;
    }
    output.Empty();
    const int nLength = templ.GetLength();
    for (int i = 0; i < nLength; ++i) {
        const char c = templ[i];
        if (c == '{') {
            const int nClose = templ.Find('}', i + 1);
            if (nClose < 0) {
                output = templ.Mid(i + 1);
                return 0;
            }
            output += pObject->GetPropertyText(templ.Mid(i + 1, nClose - i - 1), status);
            i = nClose;
        } else if (c == '\\') {
            if (i + 1 >= nLength)
                return 0;
            const char next = templ[++i];
            if (next == 't') {
                output += '\t';
            } else if (next == 'n') {
                output += '\n';
            } else {
                output += c;
                output += next;
            }
        } else {
            output += c;
        }
    }
    return 1;
}

BOOL CopyFileContents(LPCSTR lpszSource, LPCSTR lpszDest, BYTE bRemoveSource) {
    FILE* pSource = std::fopen(lpszSource, "rb");
    if (pSource == nullptr) {
        ShowFormatted(WD_IDS_COPY_SOURCE_OPEN, lpszSource);
        return FALSE;
    }
    FILE* pDest = std::fopen(lpszDest, "wb");
    if (pDest == nullptr) {
        ShowFormatted(WD_IDS_COPY_DEST_OPEN, lpszDest);
        std::fclose(pSource);
        return FALSE;
    }
    BOOL bWhole = TRUE;
    char block[kCopyBlock];
    size_t nRead;
    while ((nRead = std::fread(block, 1, sizeof block, pSource)) != 0) {
        if (std::fwrite(block, 1, nRead, pDest) != nRead && bWhole) {
            ShowFormatted(WD_IDS_COPY_SHORT_WRITE, lpszDest);
            bWhole = FALSE;
        }
    }
    if (std::ferror(pSource))
        bWhole = FALSE;
    if (std::fclose(pSource) != 0)
        ShowFormatted(WD_IDS_COPY_SOURCE_CLOSE, lpszSource);
    if (std::fclose(pDest) != 0) {
        ShowFormatted(WD_IDS_COPY_DEST_CLOSE, lpszDest);
        bWhole = FALSE;
    }
    // A copy that lost bytes keeps its source: it is the only whole one.
    if (bRemoveSource && bWhole && std::remove(lpszSource) != 0)
        ShowFormatted(WD_IDS_COPY_SOURCE_REMOVE, lpszSource);
    return bWhole;
}

CString MakeBackupName(const CString& path) {
    CString name = path;
    const int nLength = name.GetLength();
    int nComponent = 0;
    for (int i = 0; i < nLength; ++i) {
        if (name[i] == '/' || name[i] == '\\')
            nComponent = i + 1;
    }
    // Only a dot of the last component, among its last four characters, starts an extension.
    const int nDot = name.ReverseFind('.');
    if (nDot >= nComponent && nDot >= nLength - 4)
        name = name.Left(nDot);
    name += WD_BACKUP_SUFFIX;
    if (name == path)
        name = path + WD_BACKUP_SUFFIX;
    return name;
}

BOOL BackupExistingFile(const CString& path, CString& backupName, BOOL bQuietIfMissing) {
    backupName = path;
    FILE* pExisting = std::fopen(path, "rb");
    if (pExisting == nullptr) {
        if (!bQuietIfMissing)
            ShowFormatted(WD_IDS_BACKUP_OPEN, path);
        return TRUE;
    }
    if (std::fclose(pExisting) != 0)
        ShowFormatted(WD_IDS_BACKUP_CLOSE, path);

    backupName = MakeBackupName(path);
    CString note;
    AfxFormatString1(note, WD_IDS_BACKUP_NOTE, backupName);
    AddLogItem(note);

    if (std::remove(backupName) != 0 && errno != ENOENT)
        ShowFormatted(WD_IDS_BACKUP_REMOVE, backupName);
    if (std::rename(path, backupName) == 0 || CopyFileA(path, backupName, FALSE))
        return TRUE;
    ShowFormatted(WD_IDS_BACKUP_FAILED, path);
    return FALSE;
}

CString FormatDecimal3(uint8_t nValue) {
    return RightAligned(nValue, 3);
}

CString FormatDecimal5(uint16_t nValue) {
    return RightAligned(nValue, 5);
}

CString FormatDecimal7(uint32_t nValue) {
    return RightAligned(nValue % 10000000u, 7);
}

CNamedList* GetElementNamedList(CModelObject* pObject) {
    auto* pElement = dynamic_cast<CKind13Element*>(ElementOf(pObject));
    return pElement != nullptr ? pElement->GetList() : nullptr;
}

int HasUniformListNames(CModelObject* pObject) {
    CModelObject* pElement = ElementOf(pObject);
    if (pElement == nullptr)
        return 0;
    CStatus status;
    if (pElement->GetKind(status) == 12)
        return 1;
    CNamedList* pList = GetElementNamedList(pElement);
    return pList != nullptr && pList->HasUniformNames(status) ? 1 : 0;
}

int ListHasEntryNamed(CModelObject* pObject, CString name) {
    CNamedList* pList = GetElementNamedList(pObject);
    if (pList == nullptr)
        return 0;
    CStatus status;
    return pList->FindByName(name, status) != nullptr && status == 0 ? 1 : 0;
}

uint16_t HashPascalString(const BYTE* pName) {
    unsigned h = 0;
    for (int i = 1; i <= pName[0]; ++i)
        h = (pName[i] + g_nameHashTable[h]) % 256;
    return static_cast<uint16_t>(h);
}

CItemArrayIter::CItemArrayIter(CDrawingPage* pPage) : CArrayIterator(pPage, WD_ITER_PAGE_OBJECTS) {}
