/*
 * Pins down the connection string's syntax: how keys and braced values are read, that written text
 * parses back to the same values, and which texts are refused.
 */
#include <gtest/gtest.h>

#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/DatabaseError.h"

using Db::ConnectionString;

TEST(ConnectionStringTest, ReadsKeysInAnyCaseAndBracedValues) {
    // Inside braces a semicolon is plain text and a doubled closing brace stands for one, so
    // {a;b}}c=d} reads as a;b}c=d.
    const auto cs = ConnectionString::parse(" Driver = POSTGRESQL ; host=/tmp;PASSWORD={a;b}}c=d} ; Timeout=7;");
    EXPECT_EQ(cs.value("driver"), "POSTGRESQL");
    EXPECT_EQ(cs.value("Host"), "/tmp");
    EXPECT_EQ(cs.value("password"), "a;b}c=d");
    EXPECT_EQ(cs.timeoutSeconds(), 7);
    EXPECT_FALSE(cs.get("port"));
}

TEST(ConnectionStringTest, WritesWhatItReads) {
    ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", "/data/my;db {1}.db");
    // Outer spaces around a bare value are dropped on reading, so this one must be written in a
    // form that keeps them.
    cs.set("Password", " padded ");
    const auto again = ConnectionString::parse(cs.toString());
    EXPECT_EQ(again.value("Database"), "/data/my;db {1}.db");
    EXPECT_EQ(again.value("Password"), " padded ");
    EXPECT_EQ(again.toString(), cs.toString());
}

TEST(ConnectionStringTest, RefusesMalformedTexts) {
    for (const char* text : {"Driver=SQLITE;Database={unclosed", "Driver=SQLITE;justaword", "=value",
                             "Driver=SQLITE;Database={a}b", "Timeout=ten"}) {
        // Reading the timeout as well covers "Timeout=ten", whether the bad number is refused by
        // parse or by timeoutSeconds.
        EXPECT_THROW(ConnectionString::parse(text).timeoutSeconds(), Db::DatabaseError) << text;
    }
}
