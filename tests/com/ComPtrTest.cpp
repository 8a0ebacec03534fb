// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/ComPtr.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two slots start holding objects "a" and "b", a third starts empty; one operation runs, then
// the test checks what each slot holds, each survivor's count and who was destroyed.
struct Slots {
    // References rather than copies, so an operation works on the test's own pointers and passing
    // the struct adds no reference.
    ComPtr<IProbe>& a;
    ComPtr<IProbe>& b;
    ComPtr<IProbe>& c;
};

// One row of the table. The counts cover all three slots together: CopyConstruct expects 2 for
// "a", held by slots a and c, and 1 for "b".
struct PtrCase {
    const char* name;
    std::function<void(Slots)> operation;
    std::string inA, inB, inC; // "a", "b" or "" for empty
    ULONG refsOfA, refsOfB;    // ignored for a destroyed object
    // What the operation alone destroys, compared while the slots are still in scope.
    DestructionLog destroyed;
};

// Self-assignment through an alias, so the compiler does not see it (nor warn).
ComPtr<IProbe>& Same(ComPtr<IProbe>& p) {
    return p;
}

class ComPtrOperation : public LeakCheckedParamTest<PtrCase> {};

// The slots live in an inner block and the log outside it, because a Probe writes to the log from
// its destructor. That lets the test look twice: inside the block at what the operation destroyed,
// and after it at what the slots' own destructors released.
TEST_P(ComPtrOperation, LeavesCountsAndOwnersRight) {
    const PtrCase& test = GetParam();
    DestructionLog log;
    {
        ComPtr<IProbe> a(com::Make<Probe>("a", &log));
        ComPtr<IProbe> b(com::Make<Probe>("b", &log));
        ComPtr<IProbe> c;
        // Plain addresses, with no reference added, so that the objects can be recognised after
        // they change slots without disturbing the counts.
        IProbe* const rawA = a.Get();
        IProbe* const rawB = b.Get();
        ASSERT_EQ(RefCount(rawA), 1u) << "Make hands out exactly one reference";

        test.operation({a, b, c});

        // Turns a slot back into the table's notation. A "?" is a pointer to neither object and
        // matches no row, so it fails the comparison.
        const auto holder = [&](const ComPtr<IProbe>& slot) -> std::string {
            if (!slot) {
                return "";
            }
            return slot.Get() == rawA ? "a" : slot.Get() == rawB ? "b" : "?";
        };
        EXPECT_EQ(holder(a), test.inA);
        EXPECT_EQ(holder(b), test.inB);
        EXPECT_EQ(holder(c), test.inC);
        EXPECT_EQ(log, test.destroyed);
        // The log is asked first because RefCount calls AddRef on the object, which must not
        // happen once it is destroyed. The 0 a row gives for such an object is just a filler.
        if (std::find(log.begin(), log.end(), "a") == log.end()) {
            EXPECT_EQ(RefCount(rawA), test.refsOfA);
        }
        if (std::find(log.begin(), log.end(), "b") == log.end()) {
            EXPECT_EQ(RefCount(rawB), test.refsOfB);
        }
        // Emptied so that after the block the log holds only what the slots' destructors released.
        log.clear();
    }
    DestructionLog survivors;
    // Whatever the row does not list as destroyed must go with the slots. CopyAssignReleasesOld
    // lists "a", so one "b" is expected here, although two slots held it.
    for (const char* name : {"a", "b"}) {
        if (std::find(test.destroyed.begin(), test.destroyed.end(), name) == test.destroyed.end()) {
            survivors.push_back(name);
        }
    }
    // The slots are destroyed in reverse order of declaration, so "b" can be logged before "a".
    // Sorting leaves only the question of who was destroyed and how often.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, survivors) << "every survivor is destroyed exactly once when its slots go";
}

// The last lambda turns the row's name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, ComPtrOperation,
    ::testing::Values(
        PtrCase{"CopyConstruct",
                [](Slots s) {
                    // Slot c already exists, so the construction happens in a local. The swap then
                    // hands the new reference to c, and the local leaves scope empty, which keeps
                    // the count at 2.
                    ComPtr<IProbe> copy(s.a);
                    s.c.Swap(copy);
                },
                "a",
                "b",
                "a",
                2,
                1,
                {}},
        PtrCase{"MoveConstruct",
                [](Slots s) {
                    // A move takes the reference over instead of adding one: slot a ends empty, c
                    // holds the object and the count stays 1.
                    ComPtr<IProbe> moved(std::move(s.a));
                    s.c.Swap(moved);
                },
                "",
                "b",
                "a",
                1,
                1,
                {}},
        PtrCase{"CopyAssignReleasesOld", [](Slots s) { s.a = s.b; }, "b", "b", "", 0, 2, {"a"}},
        PtrCase{"MoveAssignReleasesOld",
                [](Slots s) { s.a = std::move(s.b); },
                "b",
                "",
                "",
                0,
                1,
                {"a"}},
        PtrCase{"CopyAssignIntoEmpty", [](Slots s) { s.c = s.a; }, "a", "b", "a", 2, 1, {}},
        PtrCase{"CopySelfAssign", [](Slots s) { s.a = Same(s.a); }, "a", "b", "", 1, 1, {}},
        PtrCase{
            "MoveSelfAssign", [](Slots s) { s.a = std::move(Same(s.a)); }, "a", "b", "", 1, 1, {}},
        PtrCase{"AssignNull", [](Slots s) { s.a = nullptr; }, "", "b", "", 0, 1, {"a"}},
        PtrCase{"Reset", [](Slots s) { s.a.Reset(); }, "", "b", "", 0, 1, {"a"}},
        PtrCase{"ResetEmpty", [](Slots s) { s.c.Reset(); }, "a", "b", "", 1, 1, {}},
        PtrCase{"PutReleasesOld",
                [](Slots s) { EXPECT_EQ(*s.a.Put(), nullptr); },
                "",
                "b",
                "",
                0,
                1,
                {"a"}},
        PtrCase{"PutThenFill",
                [](Slots s) {
                    // Acts as a COM method filling an out parameter: the reference stored there
                    // passes to the receiver, so it is added first. Object "b" ends with 2, one
                    // for each slot.
                    IProbe* raw = s.b.Get();
                    raw->AddRef();
                    *s.a.Put() = raw;
                },
                "b",
                "b",
                "",
                0,
                2,
                {"a"}},
        PtrCase{"DetachThenAttachKeepsTheCount",
                [](Slots s) { s.c = ComPtr<IProbe>::Attach(s.a.Detach()); },
                "",
                "b",
                "a",
                1,
                1,
                {}},
        PtrCase{"ExplicitFromRawAddsAReference",
                [](Slots s) { s.c = ComPtr<IProbe>(s.a.Get()); },
                "a",
                "b",
                "a",
                2,
                1,
                {}},
        PtrCase{"Swap", [](Slots s) { s.a.Swap(s.b); }, "b", "a", "", 1, 1, {}},
        PtrCase{"AsSameInterface",
                [](Slots s) { EXPECT_EQ(s.a.As(s.c), S_OK); },
                "a",
                "b",
                "a",
                2,
                1,
                {}},
        PtrCase{"AsFromEmptyEmptiesTarget",
                [](Slots s) { EXPECT_EQ(s.c.As(s.a), E_POINTER); },
                "",
                "b",
                "",
                0,
                1,
                {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Releasing an object can run its destructor, and with it other code, in the middle of an
// assignment. These tests fix what must already be done by that moment.
class ComPtrReleaseOrder : public LeakCheckedTest {};

TEST_F(ComPtrReleaseOrder, AssigningFromWhatTheOldObjectHoldsKeepsItAlive) {
    DestructionLog log;
    ComPtr<Probe> parent = com::Make<Probe>("parent", &log);
    parent->held = ComPtr<IProbe>(com::Make<Probe>("child", &log));

    // After the Reset below, p is the parent's only owner, and the parent's `held` is the child's
    // only owner.
    ComPtr<IProbe> p(parent);
    parent.Reset();
    // The right-hand side lives inside the object that p is about to release. The assignment has
    // to secure the child first, since the parent's destruction takes `held` and its reference
    // with it.
    p = static_cast<Probe*>(p.Get())->held;

    EXPECT_EQ(log, DestructionLog{"parent"});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Name(), "child");
    EXPECT_EQ(RefCount(p.Get()), 1u);
    p.Reset();
    EXPECT_EQ(log, (DestructionLog{"parent", "child"}));
}

// A destructor that reaches back into the pointer being released must find it already updated.
TEST_F(ComPtrReleaseOrder, ReleasedObjectSeesItsHolderAlreadyUpdated) {
    struct Step {
        const char* name;
        std::function<void(ComPtr<IProbe>&, ComPtr<IProbe>&)> replace;
        // True where the operation leaves no object behind; otherwise the old object's destructor
        // must already see the new one.
        bool holderEmptyAfter;
    };
    const Step steps[] = {
        {"Reset", [](ComPtr<IProbe>& h, ComPtr<IProbe>&) { h.Reset(); }, true},
        {"AssignNull", [](ComPtr<IProbe>& h, ComPtr<IProbe>&) { h = nullptr; }, true},
        {"Put", [](ComPtr<IProbe>& h, ComPtr<IProbe>&) { h.Put(); }, true},
        {"CopyAssign", [](ComPtr<IProbe>& h, ComPtr<IProbe>& next) { h = next; }, false},
        {"MoveAssign", [](ComPtr<IProbe>& h, ComPtr<IProbe>& next) { h = std::move(next); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        DestructionLog log;
        ComPtr<IProbe> holder;
        // A text no step expects, so a destructor that never ran is not taken for one that saw an
        // empty holder.
        std::string seen = "not called";
        // The callback captures `holder` by reference and runs during the replacement below, from
        // the old object's destructor. The log is declared before the holder, so it outlives it.
        holder = ComPtr<IProbe>(
            com::Make<Probe>("old", &log, [&] { seen = holder ? holder->Name() : ""; }));
        ComPtr<IProbe> next(com::Make<Probe>("new", &log));

        step.replace(holder, next);

        EXPECT_EQ(seen, step.holderEmptyAfter ? "" : "new");
        EXPECT_EQ(log, DestructionLog{"old"});
        // After CopyAssign both pointers own the new object, after MoveAssign only `holder`, and
        // after the other steps only `next`. Resetting both must log "new" once in each case.
        holder.Reset();
        next.Reset();
        EXPECT_EQ(log, (DestructionLog{"old", "new"}));
    }
}

class ComPtrCounting : public LeakCheckedTest {};

TEST_F(ComPtrCounting, ConvertingCopyAddsAReferenceToTheSameObject) {
    DestructionLog log;
    ComPtr<Probe> concrete = com::Make<Probe>("p", &log);
    {
        // The conversion from Probe to IProbe shares the object, so the count goes to 2 and falls
        // back to 1 when the inner scope ends.
        ComPtr<IProbe> viaInterface = concrete;
        EXPECT_EQ(viaInterface.Get(), static_cast<IProbe*>(concrete.Get()));
        EXPECT_EQ(RefCount(concrete.Get()), 2u);
    }
    EXPECT_EQ(RefCount(concrete.Get()), 1u);
    EXPECT_TRUE(log.empty());
}

class ComPtrAs : public LeakCheckedTest {};

TEST_F(ComPtrAs, FailureEmptiesTheTargetAndKeepsTheSource) {
    DestructionLog log;
    ComPtr<IProbe> probe(com::Make<Probe>("p", &log));
    // The target starts with an object of its own, so that emptying it is visible. The fixture's
    // count of live objects would show it if that Request were not released.
    ComPtr<IDispatch> other(com::Make<Request>(1));
    EXPECT_EQ(probe.As(other), E_NOINTERFACE);
    EXPECT_FALSE(other);
    EXPECT_EQ(RefCount(probe.Get()), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComPtrAs, IntoItselfKeepsTheObject) {
    DestructionLog log;
    ComPtr<IProbe> probe(com::Make<Probe>("p", &log));
    // Source and target are the same pointer. Emptying the target before the query would release
    // the only reference and leave no object to ask.
    EXPECT_EQ(probe.As(probe), S_OK);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->Name(), "p");
    EXPECT_EQ(RefCount(probe.Get()), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComPtrCounting, CopiesOnManyThreadsKeepTheCountExact) {
    DestructionLog log;
    const ComPtr<IProbe> shared(com::Make<Probe>("shared", &log));
    std::vector<std::thread> threads;
    // 8 threads with 20000 rounds each make 160000 copies, each of them given up again; the move
    // adds nothing. A lost update would leave a count other than 1 or destroy the object early.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                ComPtr<IProbe> copy = shared;
                ComPtr<IProbe> moved = std::move(copy);
                moved.Reset();
            }
        });
    }
    // The count is exact only when no thread can still hold a copy. A std::thread destroyed while
    // joinable would also end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(RefCount(shared.Get()), 1u);
    EXPECT_TRUE(log.empty());
}

} // namespace
