/*
 * Runs an action that must throw an SError and compares its class and id; other exceptions reach
 * the caller.
 */
#pragma once

#include "framework/data/SError.h"

#include <functional>
#include <gtest/gtest.h>

inline void ExpectError(int16_t errorClass, int16_t id, const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "expected error " << errorClass << "/" << id;
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, errorClass);
        EXPECT_EQ(error.id, id);
    }
}
