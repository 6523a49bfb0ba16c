#include "platform/afx/afx.h"

#include <gtest/gtest.h>

TEST(Object, Smoke) {
    EXPECT_TRUE(CRuntimeClass::FromName("CObject") != nullptr);
}
