#include "engine/linked_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts destructions so that tests see which items the list released.
struct Item {
    explicit Item(int v, int* released_ = nullptr) : value(v), released(released_) {}
    ~Item() {
        if (released != nullptr) {
            ++*released;
        }
    }
    int value;
    int* released;
};

ListNode<Item>* NewNode(int v, int* released = nullptr) {
    auto* node = new ListNode<Item>;
    node->value = new Item(v, released);
    return node;
}

std::vector<int> Walk(LinkedList<Item>& list) {
    std::vector<int> out;
    if (list.First()) {
        do {
            out.push_back(list.Current()->value);
        } while (list.Next());
    }
    return out;
}

TEST(LinkedList, EmptyListRefusesEveryMove) {
    LinkedList<Item> list;
    EXPECT_FALSE(list.First());
    EXPECT_FALSE(list.Last());
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Previous());
    EXPECT_EQ(list.Current(), nullptr);
    ListNode<Item> stray;
    EXPECT_FALSE(list.Remove(&stray));
}

TEST(LinkedList, WalksInAppendOrderAndBackToTheHead) {
    LinkedList<Item> list;
    for (int v : {1, 2, 3}) {
        ASSERT_NE(list.Append(NewNode(v)), nullptr);
    }
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
    // Walking off the tail leaves no cursor.
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_FALSE(list.Next());

    ASSERT_TRUE(list.Last());
    EXPECT_EQ(list.Current()->value, 3);
    EXPECT_TRUE(list.Previous());
    EXPECT_TRUE(list.Previous());
    EXPECT_EQ(list.Current()->value, 1);
    EXPECT_FALSE(list.Previous());
    EXPECT_EQ(list.cursor, list.head);
}

TEST(LinkedList, AppendRefusesALinkedNodeAndKeepsTheCursor) {
    LinkedList<Item> list;
    ListNode<Item>* a = list.Append(NewNode(1));
    ListNode<Item>* b = list.Append(NewNode(2));
    ListNode<Item>* c = list.Append(NewNode(3));
    ASSERT_TRUE(list.First());
    for (ListNode<Item>* linked : {a, b, c}) {
        EXPECT_EQ(list.Append(linked), nullptr);
    }
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(list.cursor, a);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));

    // A node appended during a walk is reached at its end.
    std::vector<int> seen;
    ASSERT_TRUE(list.First());
    do {
        seen.push_back(list.Current()->value);
        if (list.Current()->value == 2) {
            list.Append(NewNode(4));
        }
    } while (list.Next());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

TEST(LinkedList, RemoveKeepsTheChainWhereverTheNodeIs) {
    struct Case {
        const char* what;
        int index;
        std::vector<int> left;
    };
    for (const Case& c : {Case{"head", 0, {2, 3}}, Case{"middle", 1, {1, 3}}, Case{"tail", 2, {1, 2}}}) {
        SCOPED_TRACE(c.what);
        int released = 0;
        LinkedList<Item> list;
        ListNode<Item>* nodes[3];
        for (int i = 0; i < 3; ++i) {
            nodes[i] = list.Append(NewNode(i + 1, &released));
        }
        EXPECT_TRUE(list.Remove(nodes[c.index]));
        EXPECT_EQ(released, 1);
        EXPECT_EQ(Walk(list), c.left);
        ASSERT_TRUE(list.Last());
        EXPECT_EQ(list.cursor->next, nullptr);
    }
}

TEST(LinkedList, RemoveOfAForeignNodeChangesNothing) {
    LinkedList<Item> list;
    list.Append(NewNode(1));
    ListNode<Item> foreign;
    EXPECT_FALSE(list.Remove(&foreign));
    EXPECT_EQ(Walk(list), (std::vector<int>{1}));
}

TEST(LinkedList, RemovingTheOnlyNodeEmptiesTheList) {
    LinkedList<Item> list;
    ListNode<Item>* only = list.Append(NewNode(1));
    EXPECT_TRUE(list.Remove(only));
    EXPECT_EQ(list.head, nullptr);
    EXPECT_FALSE(list.First());
}

TEST(LinkedList, RemovingTheCursorNodeLeavesNoCursor) {
    LinkedList<Item> list;
    list.Append(NewNode(1));
    list.Append(NewNode(2));
    ASSERT_TRUE(list.First());
    ASSERT_TRUE(list.Next());
    EXPECT_TRUE(list.Remove(list.cursor));
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(Walk(list), (std::vector<int>{1}));
}

TEST(LinkedList, MarkCountSweepRemovesEachDeadItem) {
    LinkedList<Item> list;
    for (int v = 1; v <= 6; ++v) {
        list.Append(NewNode(v));
    }
    // The owners' way of dropping items: count the dead, then remove the first dead one per count.
    int dead = 0;
    if (list.First()) {
        do {
            dead += list.Current()->value % 2 == 0 ? 1 : 0;
        } while (list.Next());
    }
    for (int i = 0; i < dead; ++i) {
        if (list.First()) {
            do {
                if (list.Current()->value % 2 == 0) {
                    list.Remove(list.cursor);
                    break;
                }
            } while (list.Next());
        }
    }
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 3, 5}));
}

TEST(LinkedList, ClearReleasesItemsAndSkipsNullValues) {
    int released = 0;
    LinkedList<Item> list;
    list.Append(NewNode(1, &released));
    auto* empty = new ListNode<Item>;
    list.Append(empty);
    list.Append(NewNode(3, &released));
    ASSERT_TRUE(list.First());
    list.Clear();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
}

}  // namespace
