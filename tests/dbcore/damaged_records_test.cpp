// Records of random bytes: every reader answers with a status, never a crash, and a failed read
// leaves its object as it was.
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/record_io.h"
#include "platform/afx/files/mem_file.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <random>

namespace {

Bytes RandomRecord(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 40), byte(0, 255), small(0, 3);
    Bytes bytes(static_cast<size_t>(length(random)));
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(small(random) == 0 ? byte(random) : small(random)); // mostly small numbers
    return bytes;
}

TEST(DamagedRecords, RandomBytesNeverCrashTheReaders) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:fuzz");
    CStatus status;
    for (const char* name : {"a", "b", "c"})
        document.InternName(name, status);
    std::mt19937 random(12345);
    for (int i = 0; i < 3000; ++i) {
        const Bytes record = RandomRecord(random);
        {
            CTestObject object(20, TRUE, &document);
            CBytesFile file(record);
            object.LoadBase(status, &file);
            if (status < 0) {
                EXPECT_EQ(object.CountUserProperties(status), 0);
            }
        }
        {
            CTestObject object(20, i % 2 == 0, nullptr);
            CBytesFile file(record);
            object.LoadBase2(status, &file);
            if (status < 0) {
                EXPECT_EQ(object.CountUserProperties(status), 0);
            }
        }
        {
            CTypedValue value = CTypedValue::MakeWord(WD_TYPE_INT_A, 1);
            CBytesFile file(record);
            value.Read(status, &file);
            if (status < 0) {
                EXPECT_EQ(value.GetType(), WD_TYPE_INT_A);
            }
            value.ToText(status);
        }
        {
            CNameRegistry registry;
            CBytesFile file(record);
            registry.Load(status, &file);
            if (status < 0) {
                EXPECT_EQ(registry.GetCount(), 0);
            }
        }
    }
}

TEST(DamagedRecords, ATextWithAZeroByteBeforeItsEndIsDamaged) {
    struct Case {
        Bytes bytes;
        DWORD status;
    };
    const Case cases[] = {
        {{2, 0, 'a', 'b', 0}, 0},
        {{0, 0, 0}, 0},
        {{2, 0, 'a', 0, 0}, WD_E_BAD_RECORD},
        {{2, 0, 0, 'b', 0}, WD_E_BAD_RECORD},
    };
    for (const Case& c : cases) {
        CBytesFile file(c.bytes);
        CString text = "kept";
        const CStatus status = wd_record::RunGuarded([&] {
            wd_record::ReadString(&file, text);
            return CStatus();
        });
        EXPECT_EQ(status.GetCode(), c.status);
        if (c.status != 0) {
            EXPECT_STREQ(text, "kept");
        }
    }
}

TEST(DamagedRecords, TextsUpToTheFieldsLengthAreWritten) {
    for (int nLength : {32767, 32768}) {
        CMemFile file;
        const CString text(std::string(static_cast<size_t>(nLength), 'x').c_str());
        const CStatus status = wd_record::RunGuarded([&] {
            wd_record::WriteString(&file, text);
            return CStatus();
        });
        EXPECT_EQ(status.GetCode(), nLength == 32767 ? 0u : WD_E_INVALID_ARG) << nLength;
    }
}

} // namespace
