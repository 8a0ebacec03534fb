// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"
#include "TestObjects.h"

#include "com/ComObject.h"
#include "com/ErrorInfo.h"

#include <string>

namespace {

// Two chains of interfaces over one object: IDog -> IAnimal -> IUnknown and
// IColored -> IDispatch -> IUnknown. Every method answers differently, so a pointer of the
// wrong interface shows up as a wrong answer.
struct IAnimal : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x7D3A0101, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x41}};
    virtual std::string Sound() = 0;

protected:
    // Protected, so outside code cannot delete an object through an interface pointer; it has to
    // call Release.
    ~IAnimal() = default;
};

struct IDog : IAnimal {
    using Base = IAnimal;
    static constexpr IID iid{
        0x7D3A0102, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x42}};
    virtual std::string Fetch() = 0;

protected:
    ~IDog() = default;
};

struct IColored : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0x7D3A0103, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x43}};
    virtual std::string Color() = 0;

protected:
    ~IColored() = default;
};

// The object contains two separate IUnknown bases, one in each chain, so a Dog pointer does not
// convert to IUnknown directly. IAnimal and IDispatch are not listed as arguments, yet queries for
// them must succeed as well.
class Dog final : public com::ComObject<IDog, IColored> {
public:
    std::string Sound() override { return "woof"; }
    std::string Fetch() override { return "stick"; }
    std::string Color() override { return "brown"; }
};

// What a call through the interface pointer that a query returned answers.
struct QueryCase {
    const char* name;
    IID iid;
    // Gets the address just as QueryInterface wrote it and casts it to the interface asked for,
    // with no adjustment that could hide a pointer into the wrong chain.
    std::string (*call)(void* pointer);
    std::string answer;
};

class QueryByInterfaceId : public LeakCheckedParamTest<QueryCase> {};

TEST_P(QueryByInterfaceId, AnswersWithAWorkingCountedPointer) {
    const QueryCase& test = GetParam();
    ComPtr<IDog> dog(com::Make<Dog>());
    void* pointer = nullptr;
    ASSERT_EQ(dog->QueryInterface(test.iid, &pointer), S_OK);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(RefCount(dog.Get()), 2u) << "a successful query adds a reference";
    EXPECT_EQ(test.call(pointer), test.answer);
    // The pointer is raw, so the reference that came with it is given back by hand. The cast works
    // for every row because each interface here begins with its IUnknown part.
    static_cast<IUnknown*>(pointer)->Release();
    EXPECT_EQ(RefCount(dog.Get()), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, QueryByInterfaceId,
    ::testing::Values(
        QueryCase{"Dog", IDog::iid, [](void* p) { return static_cast<IDog*>(p)->Fetch(); },
                  "stick"},
        QueryCase{"AnimalIsTheDogsParent", IAnimal::iid,
                  [](void* p) { return static_cast<IAnimal*>(p)->Sound(); }, "woof"},
        QueryCase{"Colored", IColored::iid,
                  [](void* p) { return static_cast<IColored*>(p)->Color(); }, "brown"},
        QueryCase{"DispatchIsTheColoredParent", IDispatch::iid,
                  [](void* p) {
                      // IDispatch has no methods; its pointer must be the IColored one.
                      return static_cast<IColored*>(static_cast<IDispatch*>(p))->Color();
                  },
                  "brown"},
        QueryCase{"Unknown", IUnknown::iid,
                  [](void* p) {
                      // IUnknown has no answer of its own, so the pointer proves itself by a
                      // further query. The ComPtr gives up that extra reference on return, before
                      // the test reads the count again.
                      ComPtr<IAnimal> animal;
                      const HRESULT hr =
                          static_cast<IUnknown*>(p)->QueryInterface(IAnimal::iid, animal.PutVoid());
                      return SUCCEEDED(hr) ? animal->Sound() : std::string("failed");
                  },
                  "woof"}),
    [](const auto& info) { return std::string(info.param.name); });

class QueryInterface : public LeakCheckedTest {};

// COM defines identity this way: two interface pointers belong to one object when querying both
// for IUnknown gives the same address.
TEST_F(QueryInterface, UnknownIsTheSamePointerFromEveryInterface) {
    ComPtr<IDog> dog(com::Make<Dog>());
    ComPtr<IColored> colored;
    ASSERT_EQ(dog.As(colored), S_OK);
    // With equal addresses the comparisons below would pass even if each interface answered with
    // its own IUnknown base.
    ASSERT_NE(static_cast<void*>(colored.Get()), static_cast<void*>(dog.Get()))
        << "the fixture needs two interfaces at different addresses";

    ComPtr<IUnknown> fromDog, fromColored, fromUnknown;
    ASSERT_EQ(dog.As(fromDog), S_OK);
    ASSERT_EQ(colored.As(fromColored), S_OK);
    ASSERT_EQ(fromColored.As(fromUnknown), S_OK);
    EXPECT_EQ(fromDog.Get(), fromColored.Get());
    EXPECT_EQ(fromUnknown.Get(), fromDog.Get());
}

TEST_F(QueryInterface, RoundTripBetweenChainsReachesTheSameObject) {
    ComPtr<IDog> dog(com::Make<Dog>());
    ComPtr<IColored> colored;
    ComPtr<IDog> back;
    ASSERT_EQ(dog.As(colored), S_OK);
    ASSERT_EQ(colored.As(back), S_OK);
    EXPECT_EQ(back.Get(), dog.Get());
    // `dog`, `colored` and `back` hold one reference each. The count belongs to the object, not to
    // a single interface.
    EXPECT_EQ(RefCount(dog.Get()), 3u);
}

TEST_F(QueryInterface, UnofferedInterfaceFailsWithNullAndNoReference) {
    ComPtr<IDog> dog(com::Make<Dog>());
    // Two ids of interfaces that exist but that Dog does not implement, and one id that is all
    // zeros.
    for (const IID& iid : {IErrorInfo::iid, IProbe::iid, GUID_NULL}) {
        SCOPED_TRACE(testing::PrintToString(StringFromGUID(iid)));
        void* pointer = &dog; // anything but null, to see it cleared
        EXPECT_EQ(dog->QueryInterface(iid, &pointer), E_NOINTERFACE);
        EXPECT_EQ(pointer, nullptr);
        EXPECT_EQ(RefCount(dog.Get()), 1u);
    }
}

TEST_F(QueryInterface, NullOutPointerIsRefused) {
    ComPtr<IDog> dog(com::Make<Dog>());
    // The id is one that Dog offers, so only the null pointer can cause the refusal. A reference
    // added here could never be released, as nobody received a pointer.
    EXPECT_EQ(dog->QueryInterface(IDog::iid, nullptr), E_POINTER);
    EXPECT_EQ(RefCount(dog.Get()), 1u);
}

TEST_F(QueryInterface, LiveObjectsCountsEachObjectOnce) {
    // The total is compared with this starting value, so objects made elsewhere do not matter.
    const long before = com::LiveObjects();
    ComPtr<IDog> dog(com::Make<Dog>());
    ComPtr<IColored> colored;
    ASSERT_EQ(dog.As(colored), S_OK);
    EXPECT_EQ(com::LiveObjects(), before + 1);
    // The query added a reference but no object, so the total falls only when the last interface
    // pointer is gone.
    dog.Reset();
    EXPECT_EQ(com::LiveObjects(), before + 1) << "still held through another interface";
    colored.Reset();
    EXPECT_EQ(com::LiveObjects(), before);
}

} // namespace
