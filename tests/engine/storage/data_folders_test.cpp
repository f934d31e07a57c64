/*
 * Exercises the choice of data folders, the loading of text resources and whole-file reads and
 * writes against the real file system. Each test uses a TempDir of its own, and EnvVar objects set
 * the environment, their scopes deciding which value is in force at each check. The folder
 * overrides are set through static calls and outlast a test's locals, so a test that sets one
 * clears it again itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/storage/DataFolders.h"
#include "engine/storage/Files.h"
#include "engine/storage/TextResources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolders;
using testing_support::TempDir;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    // Keeps the name pointer without copying the text, so the name must outlive the object, as a
    // string literal does. A null value unsets the variable.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because the setenv or unsetenv below may invalidate the pointer
        // from getenv. If the variable was not set, old_ stays empty and the destructor unsets it
        // again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back what the constructor found, so objects for the same variable have to end in the
    // reverse order of their creation, as nested locals do.
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFoldersTest, UserDataFolderFollowsXdgThenHomeAndIsCreated) {
    TempDir dir;
    EnvVar home("HOME", dir.Path().c_str());
    {
        // The temporary string lives only to the end of this statement, which is enough because
        // setenv copies the value.
        EnvVar xdg("XDG_DATA_HOME", dir.File("xdg").c_str());
        EXPECT_EQ(DataFolders::UserDataFolder(), dir.File("xdg/streetfall"));
        EXPECT_TRUE(fs::is_directory(dir.File("xdg/streetfall")));
    }
    {
        EnvVar relative("XDG_DATA_HOME", "relative/path");  // not absolute, so ignored
        EXPECT_EQ(DataFolders::UserDataFolder(), dir.File(".local/share/streetfall"));
    }
    EnvVar none("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolders::PersistentDataFolder(), dir.File(".local/share/streetfall"));
    EXPECT_TRUE(fs::is_directory(dir.File(".local/share/streetfall")));
}

TEST(DataFoldersTest, TheOverrideWinsUntilCleared) {
    TempDir dir;
    EnvVar home("HOME", dir.Path().c_str());
    EnvVar none("XDG_DATA_HOME", nullptr);
    DataFolders::SetUserDataOverride(dir.File("chosen"));
    EXPECT_EQ(DataFolders::UserDataFolder(), dir.File("chosen"));
    EXPECT_TRUE(fs::is_directory(dir.File("chosen")));
    DataFolders::SetUserDataOverride("");
    EXPECT_EQ(DataFolders::UserDataFolder(), dir.File(".local/share/streetfall"));
}

TEST(DataFoldersTest, ResourcesAreFoundBesideTheExecutableNotTheWorkingDirectory) {
    TempDir dir;
    fs::path old = fs::current_path();
    fs::current_path(dir.Path());
    std::string folder = DataFolders::ResourceFolder();
    // The working directory belongs to the whole process, so it is put back straight after the
    // lookup and before the checks.
    fs::current_path(old);
    EXPECT_EQ(folder, DataFolders::ExecutableFolder() + "/resources");
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
}

TEST(TextResourcesTest, LooksForJsonThenTheBareNameThenTxt) {
    TempDir dir;
    fs::create_directories(dir.File("Config"));
    DataFolders::SetResourceOverride(dir.Path());
    // Each file's content names its own kind, so the text returned tells which file was picked: A
    // has all three forms, B lacks the .json one and C has only .txt.
    engine::Files::WriteAllText(dir.File("Config/A.json"), "json");
    engine::Files::WriteAllText(dir.File("Config/A"), "bare");
    engine::Files::WriteAllText(dir.File("Config/A.txt"), "txt");
    engine::Files::WriteAllText(dir.File("Config/B"), "bare");
    engine::Files::WriteAllText(dir.File("Config/B.txt"), "txt");
    engine::Files::WriteAllText(dir.File("Config/C.txt"), "txt");
    engine::Files::WriteAllText(dir.File("secret"), "outside");
    EXPECT_EQ(engine::TextResources::Load("Config/A"), "json");
    EXPECT_EQ(engine::TextResources::Load("Config/B"), "bare");
    EXPECT_EQ(engine::TextResources::Load("Config/C"), "txt");
    EXPECT_EQ(engine::TextResources::Load("Config/D"), std::nullopt);
    EXPECT_EQ(engine::TextResources::Load("Config"), std::nullopt);  // a folder is no resource
    // The file secret does exist, yet neither a name with a parent step nor an absolute name loads
    // it.
    EXPECT_EQ(engine::TextResources::Load("Config/../secret"), std::nullopt);
    EXPECT_EQ(engine::TextResources::Load(dir.File("secret")), std::nullopt);
    DataFolders::SetResourceOverride("");
}

TEST(FilesTest, WriteAllTextReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = dir.File("table.json");
    ASSERT_TRUE(engine::Files::WriteAllText(path, std::string(10000, 'a')));
    // The explicit length keeps the zero byte and the c after it. Three bytes over a file of 10000
    // would also show any old tail left behind.
    ASSERT_TRUE(engine::Files::WriteAllText(path, std::string("b\0c", 3)));
    EXPECT_EQ(engine::Files::ReadAllText(path), std::string("b\0c", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, FailuresAreReportedAndLeaveTheOldFile) {
    TempDir dir;
    fs::create_directory(dir.File("folder"));
    testing_support::LogCapture log;
    // Here the parent folder is missing; in the next call the target itself is a folder. The two
    // failed writes together log two errors.
    EXPECT_FALSE(engine::Files::WriteAllText(dir.File("missing/file"), "x"));
    EXPECT_FALSE(engine::Files::WriteAllText(dir.File("folder"), "x"));
    EXPECT_TRUE(fs::is_directory(dir.File("folder")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(engine::Files::ReadAllText(dir.File("folder")), std::nullopt);
    EXPECT_EQ(engine::Files::ReadAllText(dir.File("none")), std::nullopt);
}

}  // namespace
