/*
 * Keeps singly linked lists by rewriting the links inside the caller's nodes, with no allocation.
 * There is no tail pointer, so appending, popping the back and counting walk the whole list.
 */
#include "framework/data/LinkedList.h"

void ListAppend(LinkedList& list, ListNode* node)
{
    if (!node)
        return;
    // The node must not already be in this list: clearing next would drop its followers and the
    // walk would end by linking it to itself.
    node->next = nullptr;
    // link addresses the pointer to change, either list.first or some node's next, so an empty
    // list needs no special case.
    ListNode** link = &list.first;
    while (*link)
        link = &(*link)->next;
    *link = node;
}

ListNode* ListPopFront(LinkedList& list)
{
    ListNode* node = list.first;
    if (node) {
        list.first = node->next;
        node->next = nullptr;
    }
    return node;
}

ListNode* ListPopBack(LinkedList& list)
{
    if (!list.first)
        return nullptr;
    ListNode** link = &list.first;
    while ((*link)->next)
        link = &(*link)->next;
    ListNode* node = *link;
    *link = nullptr;
    return node;
}

ListNode* ListLast(const LinkedList& list)
{
    ListNode* node = list.first;
    while (node && node->next)
        node = node->next;
    return node;
}

bool ListRemove(LinkedList& list, ListNode* node)
{
    for (ListNode** link = &list.first; *link; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            node->next = nullptr;
            return true;
        }
    }
    return false;
}

ListNode* ListNth(const LinkedList& list, uint32_t index)
{
    ListNode* node = list.first;
    while (node && index > 0) {
        node = node->next;
        --index;
    }
    return node;
}

uint32_t ListCount(const LinkedList& list)
{
    uint32_t count = 0;
    for (ListNode* node = list.first; node; node = node->next)
        ++count;
    return count;
}
