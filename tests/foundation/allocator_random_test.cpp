#include "allocator_fixture.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct LiveBlock {
    char* pointer;
    size_t size;
    unsigned char fill;
};

// The reference model: what every live block must hold, and where it lies.
class Model {
public:
    std::string Add(char* pointer, size_t size, unsigned char fill) {
        if (!pointer) {
            return "allocation of " + std::to_string(size) + " failed";
        }
        if (reinterpret_cast<uintptr_t>(pointer) % 16 != 0) {
            return "block not 16-byte aligned";
        }
        ptrdiff_t usable = PoolBlockSize(pointer);
        if (usable < ptrdiff_t(size)) {
            return "block smaller than asked";
        }
        // No overlap with the neighbours on either side.
        auto next = m_byAddress.lower_bound(pointer);
        if (next != m_byAddress.end() && pointer + usable > next->first) {
            return "block overlaps the next live block";
        }
        if (next != m_byAddress.begin()) {
            auto previous = std::prev(next);
            if (previous->first + PoolBlockSize(previous->first) > pointer) {
                return "block overlaps the previous live block";
            }
        }
        std::memset(pointer, fill, size);
        m_byAddress[pointer] = m_blocks.size();
        m_blocks.push_back({pointer, size, fill});
        return "";
    }

    std::string Check(const LiveBlock& block, size_t bytes) const {
        for (size_t i = 0; i < bytes; ++i) {
            if (static_cast<unsigned char>(block.pointer[i]) != block.fill) {
                return "contents changed at byte " + std::to_string(i) + " of " + std::to_string(block.size);
            }
        }
        return "";
    }

    LiveBlock Remove(size_t index) {
        LiveBlock block = m_blocks[index];
        m_byAddress.erase(block.pointer);
        if (index + 1 != m_blocks.size()) {
            m_blocks[index] = m_blocks.back();
            m_byAddress[m_blocks[index].pointer] = index;
        }
        m_blocks.pop_back();
        return block;
    }

    size_t Count() const { return m_blocks.size(); }
    const LiveBlock& At(size_t index) const { return m_blocks[index]; }

private:
    std::vector<LiveBlock> m_blocks;
    std::map<char*, size_t> m_byAddress;
};

// Mostly small blocks, some medium ones, a few large ones.
size_t RandomSize(std::mt19937& random) {
    unsigned kind = random() % 1000;
    if (kind < 700) {
        return 1 + random() % 64;
    }
    if (kind < 995) {
        return 65 + random() % 4000;
    }
    return 4097 + random() % 150000;
}

// Random allocations, resizes and frees on a pool, checked against the model as they go; the
// blocks still live at the end are left in the model.
void RunRandomOperations(HeapPool* pool, int steps, Model& model, std::vector<RecordedHeapError>& errors) {
    std::mt19937 random(20261221);
    unsigned char fill = 0;
    for (int step = 0; step < steps; ++step) {
        unsigned action = random() % 100;
        bool grow = model.Count() < 200 || (model.Count() < 6000 && action < 55);
        std::string fault;
        if (grow) {
            size_t size = RandomSize(random);
            bool zeroed = random() % 8 == 0;
            char* pointer = static_cast<char*>(PoolAlloc(pool, size, zeroed ? POOL_ALLOC_ZEROINIT : 0));
            if (zeroed && pointer) {
                for (size_t i = 0; i < size && fault.empty(); ++i) {
                    if (pointer[i] != 0) {
                        fault = "zero-filled block is not zero";
                    }
                }
            }
            if (fault.empty()) {
                fault = model.Add(pointer, size, ++fill);
            }
        } else {
            size_t index = random() % model.Count();
            if (action < 80) {
                LiveBlock block = model.Remove(index);
                fault = model.Check(block, block.size);
                if (fault.empty() && PoolFree(block.pointer) != 1) {
                    fault = "free refused";
                }
            } else {
                // Resize, sometimes in place only.
                LiveBlock block = model.At(index);
                ptrdiff_t nearby = ptrdiff_t(block.size) + ptrdiff_t(random() % 200) - 100;
                size_t size = random() % 4 == 0 ? RandomSize(random) : size_t(std::max<ptrdiff_t>(nearby, 1));
                bool inPlace = action < 85;
                char* pointer =
                    static_cast<char*>(PoolRealloc(block.pointer, size, inPlace ? POOL_REALLOC_INPLACE : 0));
                if (inPlace && !pointer) {
                    errors.clear(); // the block stays as it was
                    fault = model.Check(block, block.size);
                } else if (inPlace && pointer != block.pointer) {
                    fault = "in-place resize moved the block";
                } else {
                    model.Remove(index);
                    LiveBlock moved{pointer, block.size, block.fill};
                    fault = pointer ? model.Check(moved, std::min(size, block.size))
                                    : "resize of " + std::to_string(block.size) + " to " +
                                          std::to_string(size) + " failed";
                    if (fault.empty()) {
                        fault = model.Add(pointer, size, ++fill);
                    }
                }
            }
        }
        ASSERT_EQ(fault, "") << "at step " << step;
        if (step % 50000 == 0) {
            ASSERT_EQ(CheckVariablePages(pool), "") << "at step " << step;
        }
    }
}

TEST_F(AllocatorTest, AMillionRandomOperationsAgreeWithTheModel) {
    Model model;
    size_t emptySize = m_pool->m_currentSize;
    RunRandomOperations(m_pool, 1000000, model, m_errors);
    if (HasFatalFailure()) {
        return;
    }

    ASSERT_EQ(CheckVariablePages(m_pool), "");
    while (model.Count() > 0) {
        LiveBlock block = model.Remove(model.Count() - 1);
        ASSERT_EQ(model.Check(block, block.size), "");
        ASSERT_EQ(PoolFree(block.pointer), 1);
    }
    EXPECT_TRUE(m_errors.empty());
    // Every page went back; what remains is the pool record and its descriptor areas.
    for (PageDescriptor* ring : m_pool->m_rings) {
        EXPECT_EQ(ring, nullptr);
    }
    EXPECT_LE(m_pool->m_currentSize, emptySize + 0x10000 * 4);
}

TEST_F(AllocatorTest, RandomOperationsOnTheDefaultPoolWithItsThreadCache) {
    Model model;
    RunRandomOperations(GetDefaultPool(), 200000, model, m_errors);
    while (model.Count() > 0) {
        LiveBlock block = model.Remove(model.Count() - 1);
        ASSERT_EQ(model.Check(block, block.size), "");
        ASSERT_EQ(PoolFree(block.pointer), 1);
    }
    EXPECT_EQ(CheckVariablePages(GetDefaultPool()), "");
    EXPECT_TRUE(m_errors.empty());
}

// Blocks of the default pool's fixed and variable pages that are handed out (not sitting in
// this thread's caches or the shared stock).
size_t BlocksInUse(HeapPool* pool) {
    HeapLockHold hold(&pool->m_lock);
    size_t count = 0;
    for (int type : {POOL_PAGE_FIXED, POOL_PAGE_VARIABLE}) {
        if (PageDescriptor* start = pool->m_rings[type]) {
            PageDescriptor* descriptor = start;
            do {
                count += descriptor->m_page->m_inUse;
                descriptor = descriptor->m_next;
            } while (descriptor != start);
        }
    }
    return count - PoolCachedBlockCount();
}

TEST_F(AllocatorTest, ThreadsShareTheDefaultPool) {
    HeapPool* pool = GetDefaultPool();
    // Blocks made here and freed by the other threads.
    std::vector<void*> handedOver;
    for (int i = 0; i < 1000; ++i) {
        handedOver.push_back(heap::malloc(i % 300));
    }
    size_t before = BlocksInUse(pool);
    std::atomic<int> faults{0};
    auto work = [&faults, &handedOver](unsigned index) {
        std::mt19937 random(index * 77);
        std::vector<std::pair<unsigned char*, size_t>> live;
        for (int step = 0; step < 100000; ++step) {
            if (live.size() < 100 || random() % 2) {
                size_t size = RandomSize(random) / 4 + 1;
                auto* block = static_cast<unsigned char*>(heap::malloc(size));
                std::memset(block, int(index), size);
                live.emplace_back(block, size);
            } else {
                size_t at = random() % live.size();
                auto [block, size] = live[at];
                for (size_t i = 0; i < size; ++i) {
                    if (block[i] != index) {
                        ++faults;
                        break;
                    }
                }
                heap::free(block);
                live[at] = live.back();
                live.pop_back();
            }
        }
        for (auto [block, size] : live) {
            heap::free(block);
        }
        for (size_t i = index; i < handedOver.size(); i += 5) {
            heap::free(handedOver[i]);
        }
    };
    {
        std::vector<std::thread> threads;
        for (unsigned index = 0; index < 4; ++index) {
            threads.emplace_back(work, index);
        }
        // A thread that only frees must give its cache back as well.
        threads.emplace_back([&handedOver] {
            for (size_t i = 4; i < handedOver.size(); i += 5) {
                heap::free(handedOver[i]);
            }
        });
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    EXPECT_EQ(faults.load(), 0);
    EXPECT_TRUE(m_errors.empty());
    // Every block went back, those of the ended threads' caches too.
    EXPECT_EQ(BlocksInUse(pool), before - handedOver.size());
}

TEST_F(AllocatorTest, HeapMinimizeGivesTheCachedBlocksBackToTheirPages) {
    HeapPool* pool = GetDefaultPool();
    HeapMinimize();
    size_t before = pool->m_currentSize;
    std::vector<void*> blocks;
    for (size_t i = 0; i < 20000; ++i) {
        blocks.push_back(heap::malloc(1 + i * 7 % 3000));
    }
    for (void* block : blocks) {
        heap::free(block);
    }
    EXPECT_GT(PoolCachedBlockCount(), 0u);
    EXPECT_EQ(HeapMinimize(), 0u);
    EXPECT_EQ(PoolCachedBlockCount(), 0u);
    // About 30 MB came and went; what stays are pages other live blocks keep.
    EXPECT_LT(pool->m_currentSize, before + 0x100000);
    EXPECT_EQ(CheckVariablePages(pool), "");
}

TEST_F(AllocatorTest, AThreadsFirstSmallRequestFillsOneMagazineFromThePages) {
    // A 100-byte request is a 112-byte block; its magazine holds at most 64 of them. The filling
    // stops early at a block that the pages hand out whole, which may be the first one where
    // earlier threads left the pages, so a few fresh threads try: one of them fills.
    uint32_t most = 0;
    for (int attempt = 0; attempt < 8 && most == 0; ++attempt) {
        uint32_t cached = 0;
        std::thread([&cached] {
            HeapMinimize(); // nothing in the shared stock
            void* block = heap::malloc(100);
            cached = PoolCachedBlockCount();
            heap::free(block);
        }).join();
        EXPECT_LE(cached, 63u);
        most = std::max(most, cached);
    }
    EXPECT_GT(most, 0u);
}

TEST_F(AllocatorTest, AForkedChildCanAllocateWhileAnotherThreadWasAllocating) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator may be locked by the busy thread at the fork, and the child
    // then waits on it for ever: only our allocator's fork handling is the subject here.
    GTEST_SKIP() << "the address sanitizer's allocator is not fork-safe while another thread allocates";
#endif
    std::atomic<bool> stop{false};
    std::thread busy([&stop] {
        while (!stop.load()) {
            void* block = heap::malloc(100);
            heap::free(block);
            delete new std::string(200, 'x');
        }
    });
    int hung = 0;
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            void* block = heap::malloc(3000);
            heap::free(block);
            delete new std::string(500, 'y');
            _exit(0);
        }
        int status = -1;
        for (int wait = 0; wait < 200 && waitpid(child, &status, WNOHANG) == 0; ++wait) {
            usleep(10000);
        }
        if (status == -1) {
            ++hung;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    stop = true;
    busy.join();
    EXPECT_EQ(hung, 0);
}

} // namespace
