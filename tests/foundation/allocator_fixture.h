// Shared pieces of the allocator tests: a pool of the standard geometry (fixed blocks of 16,
// 16 KB pages) with a recording error handler, and a checker of a pool's page structure.
#pragma once

#include "foundation/allocator/heap.h"
#include "foundation/allocator/os_region.h"
#include "foundation/allocator/pool_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct RecordedHeapError {
    uint32_t code;
    HeapPool* pool;
};

// The handler every allocator test installs: it records each report and answers with the
// fixture's scripted answer (0 unless a test sets one); an optional hook runs first.
class AllocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_self = this;
        m_previous = SetHeapErrorHandler(&AllocatorTest::Record);
        m_pool = PoolCreate(16, 0, POOL_SERIALIZE);
        ASSERT_NE(m_pool, nullptr);
    }
    void TearDown() override {
        if (m_pool) {
            PoolDestroy(m_pool);
        }
        SetHeapErrorHandler(m_previous);
        s_self = nullptr;
    }

    std::vector<uint32_t> Codes() const {
        std::vector<uint32_t> codes;
        for (const RecordedHeapError& error : m_errors) {
            codes.push_back(error.code);
        }
        return codes;
    }

    static int Record(HeapErrorInfo* info) {
        AllocatorTest* self = s_self;
        self->m_errors.push_back({info->m_code, info->m_pool});
        if (self->m_onError) {
            return self->m_onError(info);
        }
        return self->m_answer;
    }

    HeapPool* m_pool = nullptr;
    std::vector<RecordedHeapError> m_errors;
    int m_answer = 0;
    int (*m_onError)(HeapErrorInfo*) = nullptr;
    HeapErrorHandler m_previous = nullptr;
    static inline AllocatorTest* s_self = nullptr;
};

inline int PageTypeOf(const void* block) {
    return PageType(PageOf(block));
}

// Walks every variable page of the pool: boundary tags, size copies, in-use bits, the free ring,
// the free hint and the blocks-in-use count must agree, and the pool's lists of pages to allocate
// from must hold the pages that can serve. Returns "" or the first fault found.
std::string CheckVariablePages(HeapPool* pool);
