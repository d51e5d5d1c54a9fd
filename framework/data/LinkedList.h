#pragma once

#include <cstdint>

// The framework's intrusive singly linked list. A node is any record whose first field is the
// link to the next node: derive it from ListNode first. The list does not own its nodes.
struct ListNode
{
    ListNode* next = nullptr;
};

struct LinkedList
{
    ListNode* first = nullptr;
};

// A null node is ignored. The node's next is cleared and it goes after the last node.
void ListAppend(LinkedList& list, ListNode* node);
// The unlinked node (next cleared), or null for an empty list.
ListNode* ListPopFront(LinkedList& list);
ListNode* ListPopBack(LinkedList& list);
ListNode* ListLast(const LinkedList& list);
// Unlinks the node (next cleared) and returns true when it was in the list.
bool ListRemove(LinkedList& list, ListNode* node);
// The node at a 0-based index, or null past the end.
ListNode* ListNth(const LinkedList& list, uint32_t index);
uint32_t ListCount(const LinkedList& list);

// Typed access for lists that hold one kind of node.
template <typename Node> Node* ListPopFront(LinkedList& list)
{
    return static_cast<Node*>(ListPopFront(list));
}

template <typename Node> Node* ListPopBack(LinkedList& list)
{
    return static_cast<Node*>(ListPopBack(list));
}

template <typename Node> Node* ListLast(const LinkedList& list)
{
    return static_cast<Node*>(ListLast(list));
}

template <typename Node> Node* ListNth(const LinkedList& list, uint32_t index)
{
    return static_cast<Node*>(ListNth(list, index));
}

// Calls visit(node) for each node in order; visit may not unlink the node it is given.
template <typename Node, typename Visitor> void ListForEach(const LinkedList& list, Visitor visit)
{
    for (ListNode* node = list.first; node; node = node->next)
        visit(static_cast<Node*>(node));
}
