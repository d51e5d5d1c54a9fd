#pragma once

#include "framework/data/SError.h"

#include <gtest/gtest.h>

// Checks that a call raises the framework error of that class and id.
#define EXPECT_SERROR(errorClassValue, idValue, statement)                                         \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "no error raised by " #statement;                                     \
        } catch (const SError& error) {                                                            \
            EXPECT_EQ(error.errorClass, errorClassValue) << #statement;                            \
            EXPECT_EQ(error.id, idValue) << #statement;                                            \
        }                                                                                          \
    } while (0)
