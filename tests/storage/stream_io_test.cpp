// The statuses that the exceptions reaching the top of an open, a save or a load give: each kind
// its own, a file exception its cause, and any other kind the unexpected one.
#include "storage/stream_io.h"

#include <gtest/gtest.h>

#include <memory>

namespace wd::test {
namespace {

TEST(StreamStatus, EachExceptionKindGivesItsOwnStatus) {
    struct Case {
        const char* what;
        std::unique_ptr<CException> pException;
        DWORD code;
    };
    Case cases[] = {
        {"out of memory", std::make_unique<CMemoryException>(FALSE), WD_E_OUT_OF_MEMORY},
        {"not supported", std::make_unique<CNotSupportedException>(FALSE), 0x80050f03},
        {"archive", std::make_unique<CArchiveException>(CArchiveException::badIndex), 0x80050f04},
        {"user", std::make_unique<CUserException>(FALSE), 0x80050f05},
        {"another kind", std::make_unique<CException>(FALSE), 0x80050f0c},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wd_storage::StatusOfException(c.pException.get()).GetCode(), c.code) << c.what;
    CFileException file(CFileException::fileNotFound);
    EXPECT_EQ(wd_storage::StatusOfException(&file).GetCode(), CStatus().FromFileException(file).GetCode());
    EXPECT_NE(CStatus().FromFileException(file).GetCode(), 0x80050f0cu);
}

} // namespace
} // namespace wd::test
