// A benchmark's memory figure: the job's own peak must be what the job took, not what the process held
// or reached before it (a generated firm, an earlier job's peak).
#include "bench/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr size_t kMiB = 1024 * 1024;

// Memory the system must really give: every page written.
std::unique_ptr<char[]> Touched(size_t mib) {
    std::unique_ptr<char[]> block(new char[mib * kMiB]);
    std::memset(block.get(), 1, mib * kMiB);
    asm volatile("" : : "g"(block.get()) : "memory");  // the writes are kept, never optimised away
    return block;
}

TEST(BenchMemory, JobPeakIsWhatTheJobTookNotWhatWasHeldOrReachedBefore) {
    const auto held = Touched(96);          // held through the job, as a generated firm is
    { const auto earlier = Touched(160); }  // an earlier job's peak, given back
    const bench::Memory m = bench::MemoryOf([] {
        const auto taken = Touched(48);
        { const auto passing = Touched(16); }  // a passing peak inside the job counts
    });
    if (!m.known) GTEST_SKIP() << "the peak cannot be set back here (/proc/self/clear_refs)";
    EXPECT_GE(m.jobMiB, 60);
    EXPECT_LT(m.jobMiB, 90) << "the memory held before the job is not the job's";
    EXPECT_GE(m.beforeMiB, 96);
    EXPECT_GE(m.processMiB, 96 + 160) << "the process's figure keeps the peak before the job";
}

// A desktop's process gives its figures back in its output, after what it says.
TEST(BenchMemory, FiguresComeBackFromAnotherProcesssOutput) {
    const bench::Memory m{true, 4.25, 32.5, 12.125};
    const bench::Memory back = bench::MemoryOfText("posted 1 9 17\n" + bench::MemoryText(m));
    EXPECT_TRUE(back.known);
    EXPECT_DOUBLE_EQ(back.jobMiB, 4.25);
    EXPECT_DOUBLE_EQ(back.processMiB, 32.5);
    EXPECT_DOUBLE_EQ(back.beforeMiB, 12.125);
    EXPECT_FALSE(bench::MemoryOfText("the review of salesman 3 did not open").known);
}

}  // namespace
