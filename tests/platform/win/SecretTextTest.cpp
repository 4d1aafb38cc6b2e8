/*
 * Checks a text buffer of fixed capacity: what it takes, what it wipes and how it compares.
 */
#include <gtest/gtest.h>

#include "platform/win/SecretText.h"

namespace win {
namespace {

TEST(SecretText, HoldsWhatFitsAndWipesWhatItHeld) {
    SecretText s(4);
    for (char c : std::string("pass")) EXPECT_TRUE(s.push(c));
    EXPECT_FALSE(s.push('x')) << "never grows: growing would leave a copy behind";
    EXPECT_EQ(s.view(), "pass");
    s.pop();
    EXPECT_EQ(s.view(), "pas");
    // The view is 3 long by now, but index 3 still lies within the capacity of 4.
    EXPECT_EQ(s.data()[3], '\0') << "a removed character is wiped";
    s.clear();
    EXPECT_TRUE(s.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.data()[i], '\0') << "byte " << i;
    EXPECT_FALSE(s.assign("toolong"));
    EXPECT_TRUE(s.empty());
}

TEST(SecretText, ComparesWholeTexts) {
    SecretText a, b, c;
    ASSERT_TRUE(a.assign("tulip"));
    ASSERT_TRUE(b.assign("tulip"));
    ASSERT_TRUE(c.assign("tulips"));
    EXPECT_TRUE(a.equals(b));
    // "tulip" starts "tulips", so comparing just the shorter length would find them equal.
    EXPECT_FALSE(a.equals(c));
    EXPECT_FALSE(c.equals(a));
    SecretText empty1, empty2;
    EXPECT_TRUE(empty1.equals(empty2));
    EXPECT_FALSE(empty1.equals(a));
}

}  // namespace
}  // namespace win
