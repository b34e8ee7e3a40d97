/*
 * Checks how a session is set up and torn down, and the path, source, message and settings helpers
 * around it. The session tests run on a private copy of the installation, found through a settings
 * file in a temporary folder. The session state belongs to the process and is counted, so every
 * initSession, even a failed one, needs its releaseSession before the next test can start from
 * zero. A recording loader stands in for the real modules in most of these tests, and a forked
 * child plays the second process where work folders must be kept apart. The helper tests at the
 * end are mostly tables of inputs and expected results.
 */
#include "engine/scene/Session.h"

#include "engine/animation/RegistryLoader.h"
#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/surface/TextureManager.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/PluginModules.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/base/ClipboardFormats.h"
#include "platform/base/Files.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/support/TempDir.h"

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kCaption = "오류";
const char* kNotInstalled = "Vuzo가 올바르게 설치되지 않았습니다";

// Records the modules asked for and answers as told.
class RecordingLoader : public PluginModuleLoader {
public:
    // The attempt is recorded before the answer is given, so a failing module counts among the
    // loads.
    bool load(PluginModule module, const char* path) override
    {
        loads.push_back({ module, path });
        return module != failing;
    }
    void unloadAll() override { ++unloads; }

    struct Load {
        PluginModule module;
        std::string path;
    };
    std::vector<Load> loads;
    int unloads = 0;
    // The default matches none of the modules that the set-up asks for, so all loads succeed until
    // a test names one.
    PluginModule failing = static_cast<PluginModule>(-1);
};

// A copy of the build's installation in a folder of the test's own, and a
// settings folder whose product key names it.
class SessionTest : public testing::Test {
protected:
    // This must stay the first member, because the two below are initialised from its path.
    TempDir root;
    std::string install = root.path() + "/install";
    // Points the settings lookup at the temporary folder, so that the tests neither read nor
    // change the user's own settings.
    ScopedEnv config { "XDG_CONFIG_HOME", root.path() + "/config" };

    void SetUp() override
    {
        // The set-up does not make this folder itself; without it the process gets no work folder
        // at all.
        fs::create_directories(install + "/work");
        // The modules are copied because some tests rename, remove or replace them.
        fs::copy(VUZO_INSTALLATION "/resource", install + "/resource", fs::copy_options::recursive);
        fs::copy_file(VUZO_INSTALLATION "/item.so", install + "/item.so");
        writeSettings("InstallDir=" + install + "/\n");
    }
    // The loaders are local to the test bodies and are gone by now, so the pointer to the last one
    // must be dropped. For the same reason a test has to release its session while its loader
    // still lives.
    void TearDown() override { setPluginModuleLoader(nullptr); }

    void writeSettings(const std::string& text)
    {
        // Created on demand, because some cases delete the whole settings folder before they write
        // again.
        fs::create_directories(root.path() + "/config/Corvantis");
        writeBytes(root.path() + "/config/Corvantis/Vuzo.conf", text);
    }
    // This process's sub-folder of the installation's work folder.
    std::string ownWorkDir() const { return install + "/work/" + std::to_string(getpid()) + "/"; }
};

std::string workDir()
{
    // The buffer starts uninitialised, so the tests that expect an empty path also rely on
    // getWorkDir writing a terminator when there is no folder.
    char buffer[kPathBufferSize];
    getWorkDir(buffer);
    return buffer;
}

std::string resourceDir()
{
    char buffer[kPathBufferSize];
    getResourceDir(buffer);
    return buffer;
}

// A control in another process: a child of this one that sets up, writes a
// file in its work folder and reports the folder, then waits for a word:
// 'r' releases the control, 'x' ends the process without releasing it, as
// a crash would. The child uses no test macros; its exit code tells.
class ChildControl {
public:
    ChildControl()
    {
        int down[2];
        int up[2];
        // On this path m_pid stays -1 and work stays empty: the destructor then does nothing, and
        // the tests stop at their check of work.
        if (pipe(down) != 0 || pipe(up) != 0)
            return;
        // The child gets a copy of this process's memory, the count of controls included. It must
        // therefore be forked while this process holds no control, or its initSession would raise
        // the copied count and set nothing up.
        m_pid = fork();
        if (m_pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            // This call never returns, so the child cannot run on into the parent's code or the
            // test runner.
            run(down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        m_down = down[1];
        char c = 0;
        // Reads up to the newline that ends the report. If the child dies first, the read meets
        // the end of the pipe and the loop ends too; that needs the parent's own copy of the
        // writing end closed before.
        while (::read(up[0], &c, 1) == 1 && c != '\n')
            work += c;
        ::close(up[0]);
    }
    ~ChildControl()
    {
        // Ends and reaps the child also when a failed ASSERT leaves the test early; after an
        // explicit finish m_pid is -1 and nothing is sent twice.
        if (m_pid > 0)
            finish('x');
    }
    // The child's exit status.
    int finish(char how)
    {
        ::write(m_down, &how, 1);
        ::close(m_down);
        int status = -1;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        // This is the raw value from waitpid: zero means a normal exit with code 0, while exit
        // code 1 would arrive as 256.
        return status;
    }

    std::string work; // the child's work folder, empty when it has none

private:
    [[noreturn]] static void run(int down, int up)
    {
        RecordingLoader loader;
        setPluginModuleLoader(&loader);
        bool ok = initSession();
        const std::string folder = workDir();
        if (std::FILE* f = std::fopen((folder + "mine").c_str(), "wb"))
            ok = std::fclose(f) == 0 && ok;
        else
            ok = false;
        const std::string line = folder + "\n";
        // The write stands before the && so that the report goes out even when an earlier step
        // failed; otherwise the parent would learn the folder of no failed child.
        ok = ::write(up, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ok;
        // Stays 'x' when the pipe closes without a word, so a vanished parent counts as a crash.
        char how = 'x';
        if (::read(down, &how, 1) == 1 && how == 'r')
            releaseSession();
        // Leaves without running exit handlers or static destructors copied from the parent, so
        // nothing tidies up the session after an 'x'.
        _exit(ok ? 0 : 1);
    }

    pid_t m_pid = -1;
    int m_down = -1;
};

} // namespace

TEST_F(SessionTest, OnlyTheFirstControlSetsUpAndOnlyTheLastTearsDown)
{
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    RecordingMessageBox boxes;
    ASSERT_TRUE(initSession());
    ASSERT_EQ(loader.loads.size(), 4u);
    EXPECT_TRUE(TextureManager::exists());
    ASSERT_NE(sessionAccelerators(), nullptr);
    // Loading the same table again gives the same handle, which lets the test identify the
    // session's table by comparison.
    EXPECT_EQ(sessionAccelerators(), loadAcceleratorTable("A_ZESTRA"));
    // Makes sure that a factory exists, so that the check after the last release shows that it was
    // destroyed.
    ComponentFactory::instance();

    // The second control changes nothing, even when the key is gone by now.
    writeSettings("");
    // With the settings emptied, a set-up that really ran again would fail and show a box; success
    // and no box show that just the count went up.
    EXPECT_TRUE(initSession());
    EXPECT_EQ(loader.loads.size(), 4u);
    EXPECT_EQ(boxes.count(), 0u);

    const std::string work = workDir();
    EXPECT_EQ(work, ownWorkDir());
    writeBytes(work + "a.tmp", std::string("a"));
    writeBytes(work + "b", std::string("b"));
    fs::create_directories(work + "sub");
    writeBytes(work + "sub/c", std::string("c"));
    // From here on the test builds targets outside the work folder and links to them. The teardown
    // has to remove the links and leave the file and the folder behind them.
    writeBytes(root.path() + "/outside", std::string("o"));
    fs::create_symlink(root.path() + "/outside", work + "link");
    fs::create_directories(root.path() + "/elsewhere");
    writeBytes(root.path() + "/elsewhere/d", std::string("d"));
    fs::create_directory_symlink(root.path() + "/elsewhere", work + "folder-link");
    // Beside the process folders, the work folder's own files are no process's.
    writeBytes(install + "/work/shared.tmp", std::string("s"));

    // Takes the count from two to one, so everything must still stand.
    releaseSession();
    EXPECT_EQ(loader.unloads, 0);
    EXPECT_TRUE(fileExists(work + "a.tmp"));
    EXPECT_TRUE(TextureManager::exists());

    // Takes the count to zero. The whole process folder goes, with its sub-folder and links, not
    // just the .tmp files.
    releaseSession();
    EXPECT_EQ(loader.unloads, 1);
    EXPECT_FALSE(TextureManager::exists());
    EXPECT_FALSE(ComponentFactory::exists());
    EXPECT_FALSE(fs::exists(work));
    EXPECT_TRUE(fileExists(root.path() + "/outside"));
    EXPECT_TRUE(fileExists(root.path() + "/elsewhere/d"));
    EXPECT_TRUE(fileExists(install + "/work/shared.tmp"));

    // A release too many does not tear down again.
    releaseSession();
    EXPECT_EQ(loader.unloads, 1);
}

TEST_F(SessionTest, EachProcessHasAWorkFolderOfItsOwn)
{
    // Both orders of closing are tried, because either teardown could wrongly reach into the
    // other's folder.
    for (bool childFirst : { false, true }) {
        SCOPED_TRACE(childFirst ? "the other process closes first" : "this process closes first");
        ChildControl child;
        ASSERT_FALSE(child.work.empty());
        RecordingLoader loader;
        setPluginModuleLoader(&loader);
        // The set-up here leaves the folder of the running one alone.
        ASSERT_TRUE(initSession());
        const std::string work = workDir();
        EXPECT_EQ(work, ownWorkDir());
        EXPECT_NE(child.work, work);
        // The path ends in a slash, so the first parent_path merely drops that slash and the
        // second one goes up to the work folder.
        EXPECT_EQ(fs::path(child.work).parent_path().parent_path(), fs::path(install + "/work"));
        writeBytes(work + "mine", std::string("m"));
        // The child wrote this file before it reported its folder, so its survival shows that the
        // set-up here swept past a running process.
        EXPECT_TRUE(fileExists(child.work + "mine"));

        if (childFirst) {
            EXPECT_EQ(child.finish('r'), 0);
            EXPECT_FALSE(fs::exists(child.work));
            EXPECT_TRUE(fileExists(work + "mine"));
            releaseSession();
        } else {
            releaseSession();
            EXPECT_FALSE(fs::exists(work));
            EXPECT_TRUE(fileExists(child.work + "mine"));
            EXPECT_EQ(child.finish('r'), 0);
            EXPECT_FALSE(fs::exists(child.work));
        }
    }
}

TEST_F(SessionTest, SetUpRemovesTheFoldersOfProcessesThatNoLongerRun)
{
    const std::string work = install + "/work/";
    // A process that ended without releasing its control.
    std::string ended;
    {
        ChildControl child;
        ended = child.work;
        ASSERT_FALSE(ended.empty());
        // The status 0 tells that the child's own steps succeeded; with 'x' it skips the release,
        // so its folder stays behind while its lock ends with the process.
        EXPECT_EQ(child.finish('x'), 0);
    }
    ASSERT_TRUE(fileExists(ended + "mine"));
    // Another one's, with folders and links in it; links are removed, never followed.
    const std::string stale = work + "999999999/";
    fs::create_directories(stale + "deep/er");
    writeBytes(stale + "deep/er/f", std::string("f"));
    writeBytes(stale + "g", std::string("g"));
    fs::create_directories(root.path() + "/elsewhere");
    writeBytes(root.path() + "/elsewhere/d", std::string("d"));
    fs::create_directory_symlink(root.path() + "/elsewhere", stale + "folder-link");
    fs::create_symlink(root.path() + "/elsewhere/d", stale + "deep/file-link");
    // What no process owns: other names, a link with a number for its name, a file.
    fs::create_directories(work + "123abc");
    writeBytes(work + "123abc/h", std::string("h"));
    fs::create_directory_symlink(root.path() + "/elsewhere", work + "77");
    writeBytes(work + "78", std::string("i"));
    // What an earlier process with this process's id left.
    const std::string made = work + ".new-" + std::to_string(getpid()) + "/";
    for (const std::string& folder : { ownWorkDir(), made, work + ".new-1/" }) {
        fs::create_directories(folder);
        writeBytes(folder + "left", std::string("l"));
    }
    // A folder whose lock is held is a running process's.
    fs::create_directories(work + "5555");
    writeBytes(work + "5555/j", std::string("j"));
    // A flock belongs to the open file description, not to the process. The set-up opens the
    // folder anew and so meets this lock as a foreign one, although the same process holds it.
    const int held = ::open((work + "5555").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    ASSERT_TRUE(initSession());
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fileExists(root.path() + "/elsewhere/d"));
    EXPECT_TRUE(fileExists(work + "123abc/h"));
    EXPECT_TRUE(fs::is_symlink(work + "77"));
    EXPECT_TRUE(fileExists(work + "78"));
    EXPECT_TRUE(fileExists(work + "5555/j"));
    EXPECT_TRUE(isDirectory(workDir()));
    // The folder of the same name exists again, but newly made: the leftover file must not show up
    // in it.
    EXPECT_FALSE(fs::exists(ownWorkDir() + "left"));
    EXPECT_FALSE(fs::exists(made));
    // Another process's folder on its way in is no sweep's.
    EXPECT_TRUE(fileExists(work + ".new-1/left"));
    // The count has to reach zero before the next initSession, because a further control on top of
    // this one would not sweep.
    releaseSession();
    ::close(held);

    // Once its lock is free, the next set-up removes it too.
    ASSERT_TRUE(initSession());
    EXPECT_FALSE(fs::exists(work + "5555"));
    releaseSession();
}

TEST_F(SessionTest, WithoutAWorkFolderTheProcessHasNone)
{
    fs::remove_all(install + "/work");
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    // A missing work folder is no reason to fail: the session runs, just without a place for
    // temporary files.
    EXPECT_TRUE(initSession());
    std::string bare = "pic.jpg";
    resolveWorkPath(&bare);
    EXPECT_EQ(workDir(), "");
    // The bare name becomes empty instead of staying as it is, so it cannot be taken for a file in
    // the current directory.
    EXPECT_EQ(bare, "");
    releaseSession();
    EXPECT_FALSE(fs::exists(install + "/work"));
}

TEST_F(SessionTest, TheTrailingSlashOfInstallDirChangesNoPath)
{
    // Holds one list of paths for each spelling of the folder, filled in the order of the expected
    // list below.
    std::vector<std::vector<std::string>> seen;
    for (const std::string& dir : { install, install + "/" }) {
        SCOPED_TRACE(dir);
        writeSettings("InstallDir=" + dir + "\n");
        RecordingLoader loader;
        setPluginModuleLoader(&loader);
        ASSERT_TRUE(initSession());
        std::vector<std::string> paths { workDir(), resourceDir() };
        for (const auto& l : loader.loads)
            paths.push_back(l.path);
        std::string bare = "pic.jpg";
        resolveWorkPath(&bare);
        paths.push_back(bare);
        seen.push_back(paths);
        // Without this release the second round would be a further control and would keep the
        // paths of the first spelling.
        releaseSession();
    }
    // The item module lies in the installation folder itself, the other three in its resource
    // folder.
    const std::vector<std::string> expected = { ownWorkDir(), install + "/resource/", install + "/resource/func.so",
        install + "/resource/effect.so", install + "/resource/motion.so", install + "/item.so",
        ownWorkDir() + "pic.jpg" };
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(seen[1], expected);
}

TEST_F(SessionTest, ModulesLoadInOrderAndStopAtTheFirstFailure)
{
    struct Case {
        PluginModule failing;
        const char* message;
        // The failing module is included: when Motion fails, Func and Effect have been loaded and
        // the count is 3.
        std::size_t attempts;
    } cases[] = {
        { PluginModule::Func, "Func 모듈을 로드하지 못했습니다 - 재설치하세요", 1 },
        { PluginModule::Effect, "Effect 모듈을 로드하지 못했습니다 - 재설치하세요", 2 },
        { PluginModule::Motion, "Motion 모듈을 로드하지 못했습니다 - 재설치하세요", 3 },
        { PluginModule::Item, "Item 모듈을 로드하지 못했습니다 - 재설치하세요", 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingLoader loader;
        loader.failing = c.failing;
        setPluginModuleLoader(&loader);
        RecordingMessageBox boxes;
        EXPECT_FALSE(initSession());
        ASSERT_EQ(loader.loads.size(), c.attempts);
        const PluginModule order[] = { PluginModule::Func, PluginModule::Effect, PluginModule::Motion,
            PluginModule::Item };
        for (std::size_t i = 0; i < c.attempts; ++i)
            EXPECT_EQ(loader.loads[i].module, order[i]);
        auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].caption, kCaption);
        EXPECT_EQ(calls[0].style, MB_OK);
        // A set-up that stops at a module leaves no accelerator table.
        EXPECT_EQ(sessionAccelerators(), nullptr);
        // The count stays raised: a later control tries nothing.
        EXPECT_TRUE(initSession());
        EXPECT_EQ(loader.loads.size(), c.attempts);
        // Two releases are needed, since the failed set-up raised the count as well as the later
        // control. The last one still unloads, once, whatever had been loaded before the failure.
        releaseSession();
        releaseSession();
        EXPECT_EQ(loader.unloads, 1);
    }
}

TEST_F(SessionTest, ABadInstallationIsReported)
{
    struct Case {
        const char* name;
        std::string settings; // empty: no settings file
    } cases[] = {
        { "no product key", "" },
        { "no InstallDir", "Other=1\n" },
        { "InstallDir of 100 characters", "InstallDir=/" + std::string(99, 'x') + "\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case or the fixture wrote, so that a case with empty settings
        // runs without any file.
        fs::remove_all(root.path() + "/config");
        if (!c.settings.empty())
            writeSettings(c.settings);
        RecordingLoader loader;
        setPluginModuleLoader(&loader);
        RecordingMessageBox boxes;
        EXPECT_FALSE(initSession());
        auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, kNotInstalled);
        EXPECT_EQ(calls[0].caption, kCaption);
        EXPECT_EQ(calls[0].style, MB_OK);
        // The check of the folder comes before anything else is built: no module is tried and no
        // texture manager is made.
        EXPECT_TRUE(loader.loads.empty());
        EXPECT_FALSE(TextureManager::exists());
        releaseSession();
    }
    // 99 characters still fit.
    writeSettings("InstallDir=" + install + std::string(99 - install.size(), '/') + "\n");
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    EXPECT_TRUE(initSession());
    releaseSession();
}

TEST_F(SessionTest, TheSetUpInstallsTheTextBoxCreator)
{
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    // Takes away a creator that an earlier test in the same process may have left, so that the
    // text box below proves this set-up's work.
    ComponentFactory::setCreator(ComponentKind::textBox, nullptr);
    ASSERT_TRUE(initSession());
    CanvasSlide slide(16, 16);
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(u"<textbox x='0' y='0' width='10' height='10'><content/></textbox>"));
    std::unique_ptr<QV_Component> item = ComponentFactory::instance()->create(document.documentElement(), &slide);
    EXPECT_NE(dynamic_cast<QV_TextBox*>(item.get()), nullptr);
    // The item goes before the release, which destroys the texture manager and the factory.
    item.reset();
    releaseSession();
}

TEST_F(SessionTest, PathsNeedAKnownInstallationFolder)
{
    // Asks for the three kinds of path at once, so that the checks below can compare them as one
    // list.
    const auto paths = [] {
        std::string bare = "pic.jpg";
        resolveWorkPath(&bare);
        return std::vector<std::string> { workDir(), resourceDir(), bare };
    };
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    ASSERT_TRUE(initSession());
    releaseSession();
    // After the last release the folders of the set-up are still known.
    EXPECT_EQ(paths(), (std::vector<std::string> { ownWorkDir(), install + "/resource/", ownWorkDir() + "pic.jpg" }));

    const std::string kept = install + "/work/kept";
    for (const std::string& settings : { std::string(), std::string("Other=1\n") }) {
        SCOPED_TRACE(settings.empty() ? "no product key" : "no InstallDir");
        fs::remove_all(root.path() + "/config");
        if (!settings.empty())
            writeSettings(settings);
        writeBytes(kept, std::string("k"));
        RecordingMessageBox boxes;
        // The failed set-up must also forget the folders known from the successful one above,
        // which is why the three paths turn empty.
        EXPECT_FALSE(initSession());
        EXPECT_EQ(paths(), (std::vector<std::string> { "", "", "" }));
        releaseSession();
        EXPECT_EQ(paths(), (std::vector<std::string> { "", "", "" }));
        // The teardown of the failed set-up empties no folder.
        EXPECT_TRUE(fileExists(kept));
    }
}

TEST_F(SessionTest, RealModulesLoadAndBadOnesShowTheirMessage)
{
    // Replaces the recording loader with one that opens the copied modules themselves.
    installRegistryLoader();
    {
        // Loads the untouched copy first, so that a failure further down can be put down to the
        // one module replaced there.
        RecordingMessageBox boxes;
        EXPECT_TRUE(initSession());
        EXPECT_EQ(boxes.count(), 0u);
        releaseSession();
    }
    struct Case {
        const char* name;
        const char* replaced; // below the installation folder
        const char* variant; // empty: the module is removed
        const char* message;
    } cases[] = {
        { "func missing", "resource/func.so", "", "Func 모듈을 로드하지 못했습니다 - 재설치하세요" },
        { "effect of the wrong type", "resource/effect.so", "wrong-type/effect.so",
            "Effect 모듈을 로드하지 못했습니다 - 재설치하세요" },
        { "motion without getResource", "resource/motion.so", "missing-export/motion.so",
            "Motion 모듈을 로드하지 못했습니다 - 재설치하세요" },
        { "item missing", "item.so", "", "Item 모듈을 로드하지 못했습니다 - 재설치하세요" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = install + "/" + c.replaced;
        const std::string saved = target + ".saved";
        // The good module is set aside rather than deleted, because the next case needs all but
        // its own module intact.
        fs::rename(target, saved);
        if (*c.variant)
            fs::copy_file(std::string(VUZO_MODULE_VARIANTS) + "/" + c.variant, target);
        RecordingMessageBox boxes;
        EXPECT_FALSE(initSession());
        auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].caption, kCaption);
        releaseSession();
        // In the cases without a variant there is nothing to remove; fs::remove then returns false
        // and does not throw.
        fs::remove(target);
        fs::rename(saved, target);
    }
}

TEST_F(SessionTest, ClipboardFormatsByTheirIds)
{
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    ASSERT_TRUE(initSession());
    const UINT text = clipboardFormat(111);
    const UINT component = clipboardFormat(222);
    const UINT slide = clipboardFormat(333);
    // Registered clipboard formats are numbered from 0xC000 upwards, so this tells a registered
    // format from a predefined one or from 0.
    EXPECT_GE(text, 0xC000u);
    EXPECT_NE(text, component);
    EXPECT_NE(component, slide);
    EXPECT_NE(text, slide);
    // Ids outside the three known ones give 0, which is no valid format.
    EXPECT_EQ(clipboardFormat(444), 0u);
    EXPECT_EQ(clipboardFormat(0), 0u);
    releaseSession();
}

TEST_F(SessionTest, ClipboardFormatsAreTheNamedFormatsRegisteredInOrder)
{
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    ASSERT_TRUE(initSession());
    struct Row {
        int id;
        const char* name;
    };
    // In the order of their registration.
    const Row rows[] = { { 111, "QV_TextBox_Text" }, { 222, "QV_Component" }, { 333, "QV_Slide" } };
    UINT previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const UINT format = clipboardFormat(row.id);
        // Registering a name that is already known returns its existing number, so this call can
        // look the format up without changing it.
        EXPECT_EQ(format, RegisterClipboardFormatA(row.name));
        // New names get rising numbers, so the growing sequence shows the order in which the
        // set-up registered them.
        EXPECT_GT(format, previous);
        previous = format;
    }
    releaseSession();
}

TEST(SessionHelpers, DescribeSource)
{
    // The kinds are 0 for no source, 1 for a file, 2 for a colour and 3 for a web address. For
    // files the label is what follows the last separator, whether slash or backslash.
    struct Case {
        const char* source;
        int kind;
        const char* label; // null: left alone
    } cases[] = {
        { "", 0, nullptr },
        { nullptr, 0, nullptr },
        { "http://example.com/a.jpg", 3, "인터넷 URL" },
        { "color://320 240 255 0 0", 2, "단색 슬라이드(R=255, G=0, B=0)" },
        { "color://80 60", 2, "단색 슬라이드(R=0, G=0, B=0)" },
        { "/home/a/b.jpg", 1, "b.jpg" },
        { "b.jpg", 1, "b.jpg" },
        { "file://x/y.png", 1, "y.png" },
        // Albums written on Windows: a backslash separates folders too.
        { "C:\\a\\b.jpg", 1, "b.jpg" },
        { "a/b\\c.jpg", 1, "c.jpg" },
        { "a\\b/c.jpg", 1, "c.jpg" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source ? c.source : "(null)");
        // Starts with a text that no source produces, so that a label left alone can be told from
        // one set to empty.
        std::string label = "unchanged";
        EXPECT_EQ(describeSource(c.source, &label), c.kind);
        EXPECT_EQ(label, c.label ? c.label : "unchanged");
        EXPECT_EQ(describeSource(c.source, nullptr), c.kind);
    }
}

// The label, readColorSpec and the surface's reader take the same sources:
// five numbers of the int range after the prefix, with a size that a
// picture may have; the colour is the low 8 bits of each of the numbers.
TEST(SessionHelpers, ColourSourcesAreReadAlikeEverywhere)
{
    // The size rows show two limits: 16385 fails as a side, while 16384 passes beside 1 but fails
    // beside 16384, so the product is limited too. Text may follow the last number directly, as in
    // 7x, but 1x fails because another number has to come next.
    struct Case {
        const char* source;
        bool valid;
        // The defaults serve the invalid rows too, whose label is expected to show zeros for all
        // three colours.
        int width = 0, height = 0, red = 0, green = 0, blue = 0; // as read, for a valid source
    } cases[] = {
        { "color://320 240 1 2 3", true, 320, 240, 1, 2, 3 },
        { "color://80 60 0 0 0", true, 80, 60, 0, 0, 0 },
        { "color://1 1 256 511 -1", true, 1, 1, 256, 511, -1 },
        { "color://1 1 2147483647 -2147483648 0", true, 1, 1, INT_MAX, INT_MIN, 0 },
        // Out of range.
        { "color://99999999999 1 1 2 3", false },
        { "color://1 1 2147483648 0 0", false },
        { "color://1 1 0 -2147483649 0", false },
        { "color://1 1 0 0 99999999999999999999999", false },
        // Missing numbers.
        { "color://1 2 3 4", false },
        { "color://1 2 3 4 ", false },
        { "color://", false },
        { "color://a b c d e", false },
        { "color://1,1,0,0,0", false },
        // Signs.
        { "color://+2 +2 +16 -0 -1", true, 2, 2, 16, 0, -1 },
        { "color://+ 1 1 2 3", false },
        { "color://1 1 +-1 0 0", false },
        { "color://1 1 --1 0 0", false },
        { "color://1 1 - 0 0", false },
        // Blanks.
        { "color://  3\t2 0 0 255", true, 3, 2, 0, 0, 255 },
        { "color:// \n1\r\v\f1 0 0 9", true, 1, 1, 0, 0, 9 },
        // Trailing text.
        { "color://1 1 0 0 7 and more", true, 1, 1, 0, 0, 7 },
        { "color://1 1 0 0 7x", true, 1, 1, 0, 0, 7 },
        { "color://1x 1 0 0 0", false },
        { "color://1.5 1 0 0 0", false },
        // Sizes that no picture may have.
        { "color://0 30 1 2 3", false },
        { "color://-1 30 1 2 3", false },
        { "color://16385 1 1 2 3", false },
        { "color://16384 16384 1 2 3", false },
        { "color://16384 1 1 2 3", true, 16384, 1, 1, 2, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ColorSource color;
        EXPECT_EQ(parseColorSource(c.source, &color), c.valid);
        // The outputs start at 7, which differs from the values expected in the valid rows, so the
        // test sees whether a failed read wrote to them.
        COLORREF colour = 7;
        int width = 7;
        int height = 7;
        EXPECT_EQ(readColorSpec(c.source, &colour, &width, &height), c.valid);
        std::string label;
        // The prefix alone decides the kind, so a malformed colour source is still 2 and still
        // gets a label.
        EXPECT_EQ(describeSource(c.source, &label), 2);
        char expected[128];
        std::snprintf(expected, sizeof expected, "단색 슬라이드(R=%d, G=%d, B=%d)", c.red, c.green, c.blue);
        EXPECT_EQ(label, expected);
        if (!c.valid) {
            EXPECT_EQ(colour, 7u);
            EXPECT_EQ(width, 7);
            EXPECT_EQ(height, 7);
            continue;
        }
        EXPECT_EQ(color.width, c.width);
        EXPECT_EQ(color.height, c.height);
        EXPECT_EQ(color.red, c.red);
        EXPECT_EQ(color.green, c.green);
        EXPECT_EQ(color.blue, c.blue);
        // The cast wraps negative numbers before the mask: 256 becomes 0, while 511 and -1 both
        // become 255. The row with these three therefore gives the colour 0xFFFF00.
        const auto low = [](int v) { return static_cast<COLORREF>(v) & 0xFFu; };
        EXPECT_EQ(colour, low(c.red) | low(c.green) << 8 | low(c.blue) << 16);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(SessionHelpers, ReadColorSpecNeedsTheColourPrefix)
{
    // The prefix must match exactly, in spelling and in lower case.
    for (const char* source : { "colour://1 2 3 4 5", "COLOR://1 1 1 1 1", "/pictures/a.jpg", "" }) {
        SCOPED_TRACE(source);
        COLORREF colour = 7;
        int width = 7;
        int height = 7;
        EXPECT_FALSE(readColorSpec(source, &colour, &width, &height));
        EXPECT_EQ(colour, 7u);
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 7);
        ColorSource color;
        EXPECT_FALSE(parseColorSource(source, &color));
        EXPECT_NE(describeSource(source, nullptr), 2);
    }
    COLORREF colour = 7;
    // A null source is refused without touching the outputs, even when some of them are null.
    EXPECT_FALSE(readColorSpec(nullptr, &colour, nullptr, nullptr));
    EXPECT_EQ(colour, 7u);
    // Each output is optional.
    EXPECT_TRUE(readColorSpec("color://320 240 1 2 3", &colour, nullptr, nullptr));
    // Red sits in the lowest byte and blue in the third, which gives 197121 here.
    EXPECT_EQ(colour, 1u + 2u * 256u + 3u * 65536u);
}

TEST_F(SessionTest, ResolveWorkPathLeavesColorSourcesAndPaths)
{
    RecordingLoader loader;
    setPluginModuleLoader(&loader);
    ASSERT_TRUE(initSession());
    // One slash anywhere is enough to keep a name as it is, even in a relative path; bare names
    // are the ones that move into the work folder.
    for (const char* kept : { "color://80 60 0 0 0", "/a/b.jpg", "sub/b.jpg" }) {
        std::string s = kept;
        resolveWorkPath(&s);
        EXPECT_EQ(s, kept);
    }
    releaseSession();
}

TEST_F(SessionTest, ShowMessageFormatsIntoAnInformationBox)
{
    // The recorder answers IDOK, and showMessage has to pass the answer on. No session is needed
    // for this.
    RecordingMessageBox boxes(IDOK);
    EXPECT_EQ(showMessage("%s: %d개", "사진", 3), IDOK);
    auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "사진: 3개");
    EXPECT_EQ(calls[0].caption, "Vuzo");
    EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
}

TEST_F(SessionTest, SettingsRoundTrip)
{
    writeRegString(nullptr, "LastOpenKVZPath", "/home/사용자/앨범.kvz");
    EXPECT_STREQ(readRegString(nullptr, "LastOpenKVZPath"), "/home/사용자/앨범.kvz");
    // Writing one value must keep the others in the file, here the one from the fixture's SetUp.
    EXPECT_STREQ(readRegString(nullptr, "InstallDir"), (install + "/").c_str());
    EXPECT_STREQ(readRegString(nullptr, "Missing"), "");
    EXPECT_STREQ(readRegString("Sub", "LastOpenKVZPath"), ""); // no such key
    // 511 characters and the zero fit the 512-byte buffer, 512 do not.
    writeRegString(nullptr, "Long", std::string(511, 'a').c_str());
    EXPECT_EQ(std::string(readRegString(nullptr, "Long")), std::string(511, 'a'));
    writeRegString(nullptr, "Long", std::string(512, 'a').c_str());
    // A value that does not fit is read as empty, not cut to its first 511 characters.
    EXPECT_STREQ(readRegString(nullptr, "Long"), "");
}
