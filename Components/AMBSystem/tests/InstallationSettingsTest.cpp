/*
 * Checks that InstallationSettings takes each password from the ini file where one is given and
 * otherwise keeps the shipped value. Every test works in a temporary folder of its own, made in
 * SetUp and removed with its contents in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Components/AMBSystem/InstallationSettings.h"

namespace {

using AMBSystem::InstallationSettings;

class InstallationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so the tests here do not see each other's
        // Installation.ini.
        folder_ = std::filesystem::temp_directory_path() /
                  ("amb-installation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(const std::string& text) {
        const auto file = folder_ / "Installation.ini";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(InstallationSettingsTest, ShippedValuesStandWhereTheFileSaysNothing) {
    const InstallationSettings shipped = InstallationSettings::Shipped();
    // A path without a file is no error: the load returns the shipped values.
    const InstallationSettings missing = InstallationSettings::Load(folder_ / "none.ini");
    EXPECT_EQ(missing.SystemPassword, shipped.SystemPassword);
    EXPECT_EQ(missing.DefaultAdminPassword, shipped.DefaultAdminPassword);
    EXPECT_EQ(missing.DefaultManagerPassword, shipped.DefaultManagerPassword);

    // Names one key only, to show that the fallback works key by key and not for the file as a
    // whole.
    const InstallationSettings some = InstallationSettings::Load(write("[Passwords]\nDefaultManager=Keeper\n"));
    EXPECT_EQ(some.DefaultManagerPassword, "Keeper");
    EXPECT_EQ(some.SystemPassword, shipped.SystemPassword);
    EXPECT_EQ(some.DefaultAdminPassword, shipped.DefaultAdminPassword);
}

TEST_F(InstallationSettingsTest, FileInTheDataFolderOverridesEveryPassword) {
    write("[Passwords]\nSystem=Sysadm\nDefaultAdministrator=adminpass0001\nDefaultManager=Managed\n");
    const char* saved = std::getenv("AMBREL_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. After this, saved is
    // used only to tell whether the variable was set.
    const std::string before = saved != nullptr ? saved : "";
    setenv("AMBREL_HOME", folder_.c_str(), 1);
    const InstallationSettings loaded = InstallationSettings::Load();
    EXPECT_EQ(AMBSystem::DataFolder(), folder_);
    // Restored before the password checks, so later tests in the process get the old environment
    // back. An unset variable is removed again, since an empty one is not the same.
    if (saved != nullptr) setenv("AMBREL_HOME", before.c_str(), 1); else unsetenv("AMBREL_HOME");
    EXPECT_EQ(loaded.SystemPassword, "Sysadm");
    EXPECT_EQ(loaded.DefaultAdminPassword, "adminpass0001");
    EXPECT_EQ(loaded.DefaultManagerPassword, "Managed");
}

}  // namespace
