/*
 * Pins down StackList, a stack that also offers removal by value, a membership test and direct
 * access to its list, which runs from bottom to top.
 */
#include "Core/TalvirUtils/StackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using VIDazedize::Utils::StackList;

TEST(StackListTest, PopGivesTheMostRecentAndNothingOnceEmpty) {
    StackList<std::string> stack;
    stack.Push("a");
    stack.Push("b");
    stack.Push("c");
    EXPECT_EQ("c", stack.Pop());
    EXPECT_EQ("b", stack.Pop());
    EXPECT_EQ(1u, stack.Count());

    StackList<std::shared_ptr<int>> popups;
    EXPECT_EQ(nullptr, popups.Pop());
    EXPECT_EQ(0u, popups.Count());
}

TEST(StackListTest, RemoveTakesTheBottomMostOccurrence) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    StackList<std::shared_ptr<int>> stack;
    stack.Push(a);
    stack.Push(b);
    stack.Push(a);
    stack.Remove(a);
    // From a, b, a the removal takes the first entry and leaves b, a, so the next Pop still
    // returns a.
    EXPECT_EQ((std::vector<std::shared_ptr<int>>{b, a}), stack.ToList());
    EXPECT_EQ(a, stack.Pop()) << "the top a stayed";
    EXPECT_TRUE(stack.Contains(b));
    EXPECT_FALSE(stack.Contains(a));

    stack.Remove(a); // absent: nothing happens
    EXPECT_EQ(1u, stack.Count());
    stack.Clear();
    EXPECT_EQ(0u, stack.Count());
}

TEST(StackListTest, ToListIsTheStacksOwnList) {
    StackList<int> stack;
    stack.Push(1);
    stack.Push(2);
    // Both ToList() calls refer to the same vector, so the iterator is valid and erasing it drops
    // the bottom 1.
    stack.ToList().erase(stack.ToList().begin());
    EXPECT_EQ(1u, stack.Count());
    EXPECT_EQ(2, stack.Pop());
}
