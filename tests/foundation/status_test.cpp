/*
 * Checks CStatus, a 32-bit code with the failure flag in its top bit and a message number in its
 * low word. Codes are taken to their message texts and back, built from a number and a severity,
 * and translated from file exceptions and storage results. Comparisons with zero follow the sign:
 * failures are below it, information above it, and zero is plain success.
 */
#include "foundation/error_report.h"
#include "foundation/status.h"
#include "platform/afx/core/exception.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every non-zero code the system uses.
const DWORD kAllCodes[] = {
    0x00050ca7, 0x00050cdd, 0x00050cde, 0x80050001, 0x8005000e, 0x80050c81, 0x80050c82, 0x80050c83,
    0x80050c84, 0x80050c85, 0x80050c86, 0x80050c87, 0x80050c88, 0x80050c8a, 0x80050c8b, 0x80050c8c,
    0x80050c8d, 0x80050c8e, 0x80050c8f, 0x80050c90, 0x80050c91, 0x80050c92, 0x80050c93, 0x80050c94,
    0x80050c95, 0x80050c96, 0x80050c97, 0x80050c98, 0x80050c99, 0x80050c9a, 0x80050c9b, 0x80050c9c,
    0x80050c9d, 0x80050c9e, 0x80050c9f, 0x80050ca0, 0x80050ca1, 0x80050ca2, 0x80050ca3, 0x80050ca4,
    0x80050ca5, 0x80050ca6, 0x80050ca8, 0x80050caa, 0x80050cab, 0x80050cac, 0x80050cad, 0x80050cae,
    0x80050caf, 0x80050cb0, 0x80050cb1, 0x80050cb2, 0x80050cb3, 0x80050cb4, 0x80050cb5, 0x80050cb8,
    0x80050ccc, 0x80050cce, 0x80050ccf, 0x80050cd0, 0x80050cd1, 0x80050cd2, 0x80050cd6, 0x80050cd7,
    0x80050cdf, 0x80050ce0, 0x80050ce1, 0x80050ce2, 0x80050ce3, 0x80050d28, 0x80050d29, 0x80050d2a,
    0x80050d2b, 0x80050d2d, 0x80050efd, 0x80050efe, 0x80050eff, 0x80050f00, 0x80050f01, 0x80050f02,
    0x80050f03, 0x80050f04, 0x80050f05, 0x80050f06, 0x80050f07, 0x80050f0b, 0x80050f0c, 0x80050f0d,
};

TEST(StatusTest, EveryCodeMapsToItsMessageAndBack) {
    // The fixed count makes adding or dropping a code in the table a deliberate change in two
    // places.
    ASSERT_EQ(std::size(kAllCodes), 88u);
    std::set<WORD> seen;
    for (DWORD code : kAllCodes) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        CStatus status(code);
        bool failure = (code & 0x80000000u) != 0;
        EXPECT_EQ(status < 0, failure);
        EXPECT_NE(status, 0);
        // Back: the message number and severity make the same word.
        CStatus remade;
        // For 0x80050c8f the message number is 0x0c8f; with severity 2 this gives 0x80050c8f
        // again. An information code needs severity 1, which leaves the top bit clear.
        remade.SetCode(status.GetMessageId(), failure ? 2 : 1);
        EXPECT_EQ(remade.GetCode(), code);
        // Forth: a four-part text whose details explain the code.
        CString heading, title, message, details;
        // Only the heading and the details must be present; the title and the message may be
        // empty.
        SplitMessageText(status.GetMessage(), heading, title, message, details);
        EXPECT_FALSE(heading.IsEmpty());
        EXPECT_FALSE(details.IsEmpty());
        // The insertion reports false for a number already seen, so no two codes may share a
        // message number.
        EXPECT_TRUE(seen.insert(status.GetMessageId()).second);
    }
}

TEST(StatusTest, SetCodeKeepsTheLowWordAndFailsOnlyForSeverityTwo) {
    // 0x12345 does not fit into the low word: it is cut to 0x2345 before the fixed upper part
    // 0x8005 is put in front.
    EXPECT_EQ(CStatus().SetCode(0x12345, 2).GetCode(), 0x80052345u);
    EXPECT_EQ(CStatus().SetCode(14, 2).GetCode(), 0x8005000eu);
    EXPECT_EQ(CStatus().SetCode(14, 1).GetCode(), 0x0005000eu);
    // Severity 0 gives the same code as severity 1, not zero. Only a status without a code set
    // compares equal to 0.
    EXPECT_EQ(CStatus().SetCode(14, 0).GetCode(), 0x0005000eu);
    EXPECT_EQ(CStatus().GetCode(), 0u);
}

TEST(StatusTest, InformationIsSuccessButNotZero) {
    CStatus info(0x00050ca7);
    // A caller that takes any non-zero status for a failure would also stop on information; the
    // test for failure is a value below zero.
    EXPECT_FALSE(info < 0);
    EXPECT_FALSE(info == 0);
    EXPECT_FALSE(info.IsFailure());
    EXPECT_TRUE(CStatus(0x80050c92).IsFailure());
}

TEST(StatusTest, FileExceptionCauses) {
    struct Case {
        int cause;
        LONG osError;
        DWORD status;
    };
    // The system error counts only for the generic cause: 252 changes that result to 0x80050eff,
    // yet has no effect on accessDenied. End of file and causes outside the known range, such as
    // 15 and -3, end in the general failure 0x80050c83.
    const Case cases[] = {
        {CFileException::none, -1, 0},
        {CFileException::genericException, 252, 0x80050eff},
        {CFileException::genericException, 5, 0x80050c83},
        {CFileException::fileNotFound, 2, 0x80050c8f},
        {CFileException::badPath, -1, 0x80050c84},
        {CFileException::tooManyOpenFiles, -1, 0x80050c85},
        {CFileException::accessDenied, 252, 0x80050c86},
        {CFileException::invalidFile, -1, 0x80050ce2},
        {CFileException::removeCurrentDir, -1, 0x80050c87},
        {CFileException::directoryFull, -1, 0x80050c88},
        {CFileException::badSeek, -1, 0x80050efe},
        {CFileException::hardIO, -1, 0x80050c8a},
        {CFileException::sharingViolation, -1, 0x80050c8b},
        {CFileException::lockViolation, -1, 0x80050c8c},
        {CFileException::diskFull, -1, 0x80050c8d},
        {CFileException::endOfFile, -1, 0x80050c83},
        {15, -1, 0x80050c83},
        {-3, -1, 0x80050c83},
    };
    for (const Case& c : cases) {
        CFileException e(c.cause, c.osError);
        EXPECT_EQ(CStatus().FromFileException(e).GetCode(), c.status) << "cause " << c.cause;
    }
}

TEST(StatusTest, StorageResults) {
    // Several results share one code, for example 0x80030005 and 0x80030013, so the original
    // result cannot be recovered from the status.
    const std::pair<uint32_t, DWORD> cases[] = {
        {0x00000000, 0},
        {0x80030002, 0x80050c8f},
        {0x80030003, 0x80050c84},
        {0x80030004, 0x80050c85},
        {0x80030005, 0x80050c86},
        {0x80030008, 0x80050ccf},
        {0x80030013, 0x80050c86},
        {0x80030019, 0x80050efe},
        {0x8003001D, 0x80050c8a},
        {0x8003001E, 0x80050c8a},
        {0x80030020, 0x80050c8b},
        {0x80030021, 0x80050c8c},
        {0x80030050, 0x80050cce},
        {0x80030070, 0x80050c8d},
        {0x800300FB, 0x80050ce2},
        {0x800300FC, 0x80050eff},
        {0x80030101, 0x80050cd2},
        {0x80030102, 0x80050cd2},
        {0x80030104, 0x80050cd1},
        {0x80030105, 0x80050cd0},
        {0x80030106, 0x80050ce3},
        // STG_E_INVALIDHANDLE, positive results and anything else: general failure.
        {0x80030006, 0x80050c83},
        {0x00030200, 0x80050c83},
        {0x00000001, 0x80050c83},
        {0x80004005, 0x80050c83},
    };
    // The table holds unsigned values because those with the top bit set do not fit a signed
    // 32-bit literal; the cast turns them into the signed HRESULT.
    for (auto [hr, status] : cases)
        EXPECT_EQ(CStatus().FromStorageError(static_cast<HRESULT>(hr)).GetCode(), status) << std::hex << hr;
}

TEST(StatusTest, MessagesShareOneBuffer) {
    // The reference stays valid after the temporary status is gone, but the next GetMessage call
    // overwrites the text behind it. Whoever needs two messages at once has to copy the first, as
    // done here.
    const CString& first = CStatus(0x80050c8f).GetMessage();
    CString firstCopy = first;
    const CString& second = CStatus(0x80050c84).GetMessage();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(firstCopy, second);
    // A code without an entry empties the shared buffer instead of leaving the previous message in
    // it.
    EXPECT_TRUE(CStatus(0x80050fff).GetMessage().IsEmpty()); // no such entry
}

} // namespace
