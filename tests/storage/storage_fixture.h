// What the storage tests share: a scratch folder per test, an engine with the design-file
// storage (installed by linking wd_storage), a design made through the engine with one element
// of every collection, and the comparison of two designs object by object.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    // A new document at the path, filled with MakeContent and committed.
    CModelDocument* MakeDesign(const std::string& path);
    // A named list over a string-list item with two titled drawings, a drawing, a graphic
    // container with a rectangle and a line; every element committed.
    void MakeContent(CModelDocument* pDocument);
    CModelDocument* Open(const std::string& path, CStatus& status);
    CModelDocument* Reopen(CModelDocument* pDocument);
    // Saves, and checks that olefile (strict) reads the file written when it is installed.
    void SaveOnly(CModelDocument* pDocument);
    void SaveAndClose(CModelDocument* pDocument);
    // Opens the design at the path, adds an item container of the name with one committed page
    // "ONE", saves and closes it.
    void AddStoredContainer(const std::string& path, const char* pszName);
    // The same keys with the same records; a difference names the object and its first byte.
    static void ExpectSameRecords(const std::map<std::string, std::vector<BYTE>>& actual,
                                  const std::map<std::string, std::vector<BYTE>>& expected);

    // Every live element of every collection: "kind/name" -> its transfer record, each loaded.
    static std::map<std::string, std::vector<BYTE>> Records(CModelDocument* pDocument);
    static std::vector<BYTE> TransferRecord(CModelObject* pObject);

    // The listing of tests/ole/ole_dump.py (olefile, strict); empty when it refuses the file.
    static std::string Dump(const std::string& path);
    // Whether /usr/bin/python3 has olefile (python3-olefile, tools/deps.d/ole.txt): the checks
    // that need the outside reader are skipped only when it is truly absent.
    static bool HasOlefile();
    // The bytes of one stream, by its UTF-8 path inside the file ("Drawings/D1").
    static std::vector<BYTE> StreamBytes(const std::string& file, const std::string& streamPath);
    static std::vector<std::string> ElementNames(const std::string& file, const std::string& storagePath);
    // Changes the file in place: a stream's bytes replaced (made when absent), an element gone.
    static void ReplaceStream(const std::string& file, const std::string& streamPath,
                              const std::vector<BYTE>& bytes);
    static void RemoveElement(const std::string& file, const std::string& elementPath);
    static std::vector<BYTE> FileBytes(const std::string& path);
    static void WriteFile(const std::string& path, const std::vector<BYTE>& bytes);

    std::string m_dir;
    CTime::TimeSource m_pfnTimeSource = nullptr;
    CModelEngine m_engine;
};
