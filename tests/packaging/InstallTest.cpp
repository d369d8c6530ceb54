/*
 * Checks an installed tree the way a user's system would meet it: files, icons, desktop entry,
 * metainfo, manual pages and the game itself. Most fixtures derive from one that holds the tree
 * and stops a test early when the installation failed; the parameterised ones add a value to it.
 * Outside checkers run through RunCommand, and both their exit status and their output are judged.
 * The desktop entry and the metainfo are also parsed into maps, so that the tests can hold what
 * one file says against what is really installed. The address finder and the licence text are
 * tested without an installed tree.
 */
#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <map>
#include <vector>

using namespace Packaging;

namespace {

class InstalledTree : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below use the
    // tree without asking again whether it was installed.
    void SetUp() override { ASSERT_TRUE(tree_.Ok()) << tree_.Log().toStdString(); }

    QString DesktopEntryPath() const { return tree_.Path(DataDir + "/applications/" + AppId + ".desktop"); }
    QString MetainfoPath() const { return tree_.Path(DataDir + "/metainfo/" + AppId + ".metainfo.xml"); }
    QString IconPath(int size) const
    {
        // The marker %2 stands twice in the pattern and a single arg() call fills both: size 48
        // gives "icons/hicolor/48x48/apps/".
        return tree_.Path(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(DataDir).arg(size).arg(AppId));
    }

    // Key=value lines of the [Desktop Entry] group.
    std::map<QString, QString> DesktopEntryKeys() const
    {
        std::map<QString, QString> keys;
        // False until the group header is seen, so anything before the first header is ignored.
        bool inMainGroup = false;
        for (const QByteArray &raw : ReadFileBytes(DesktopEntryPath()).split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // Every header line sets the flag anew, so a later group, such as one for an extra
            // action, cannot overwrite the Exec of the main group. Only the first '=' splits a
            // line: "Exec=a b=c" gives the key "Exec" and the value "a b=c". A key that appears
            // twice keeps its last value.
            if (line.startsWith('['))
                inMainGroup = line == QLatin1String("[Desktop Entry]");
            else if (inMainGroup && line.contains('='))
                keys[line.section('=', 0, 0).trimmed()] = line.section('=', 1).trimmed();
        }
        return keys;
    }

    // The text includes that of nested elements, so a description made of paragraphs can be read
    // as one string.
    struct TElement {
        std::map<QString, QString> attributes;
        QString text;
    };
    // Every element of the metainfo by name, in file order.
    std::multimap<QString, TElement> MetainfoElements() const
    {
        // An element is inserted when its end tag is read. Elements of the same name therefore
        // stay in the order in which they close, while different names are sorted by the map.
        std::multimap<QString, TElement> elements;
        std::vector<std::pair<QString, TElement>> open; // text goes to every enclosing element
        QXmlStreamReader xml(ReadFileBytes(MetainfoPath()));
        while (!xml.atEnd()) {
            // Malformed XML gives an invalid token that falls to the default branch; atEnd() is
            // then true and the loop ends.
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                TElement element;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    element.attributes[a.name().toString()] = a.value().toString();
                // The innermost open element is always the last one, which the end tag relies on
                // when it takes back() off.
                open.emplace_back(xml.name().toString(), element);
                break;
            }
            case QXmlStreamReader::Characters:
                // The added space keeps the words of neighbouring children apart:
                // "<p>one</p><p>two</p>" gives "one two" for the parent and not "onetwo".
                for (auto &e : open)
                    e.second.text += xml.text().toString() + QLatin1Char(' ');
                break;
            case QXmlStreamReader::EndElement:
                // Collapses the added spaces, line breaks and indentation to single spaces, which
                // the patterns for the content count on. The reader reports an end tag only after
                // its matching start tag, so the vector is not empty here.
                open.back().second.text = open.back().second.text.simplified();
                elements.insert(std::move(open.back()));
                open.pop_back();
                break;
            default:
                break;
            }
        }
        // A fatal assertion can only be used in a function returning void, hence EXPECT. The
        // caller still gets the elements read before the error, but the test is marked as failed.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return elements;
    }

    // GoogleTest makes a new fixture object for each test, so this member is constructed anew
    // every time.
    TInstalledTree tree_;
};

// Name becomes the last part of the test's name, so it must be unique within the suite and hold
// only letters, digits and underscores. PrintTo keeps failure messages down to that name.
struct TInstalledFileCase {
    const char *Name;
    QString Relative;
    // Checked both ways: a program without the execute permission fails, and so does a text file
    // that has it.
    bool Executable;
    friend void PrintTo(const TInstalledFileCase &c, std::ostream *os) { *os << c.Name; }
};

// The base is already a testing::Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class InstalledFile : public InstalledTree, public testing::WithParamInterface<TInstalledFileCase> {};

TEST_P(InstalledFile, IsInPlace)
{
    const QFileInfo info(tree_.Path(GetParam().Relative));
    // isFile() is false for a missing path as well as for a directory, and the remaining checks
    // mean nothing in either case.
    ASSERT_TRUE(info.isFile()) << GetParam().Relative.toStdString();
    EXPECT_GT(info.size(), 0);
    EXPECT_EQ(info.isExecutable(), GetParam().Executable);
}

// GoogleTest evaluates these values in InitGoogleTest and not during static initialisation, so
// they may be built from the directory constants. The first one runs as
// "Tree/InstalledFile.IsInPlace/Game".
INSTANTIATE_TEST_SUITE_P(Tree, InstalledFile,
    testing::Values(TInstalledFileCase {"Game", BinDir + "/lumaro", true},
        TInstalledFileCase {"Launcher", BinDir + "/lumaro-launcher", true},
        TInstalledFileCase {"Help", DataDir + "/lumaro/readme.txt", false},
        TInstalledFileCase {"DesktopEntry", DataDir + "/applications/" + AppId + ".desktop", false},
        TInstalledFileCase {"Metainfo", DataDir + "/metainfo/" + AppId + ".metainfo.xml", false},
        TInstalledFileCase {"GameManual", ManDir + "/man6/lumaro.6.gz", false},
        TInstalledFileCase {"LauncherManual", ManDir + "/man6/lumaro-launcher.6.gz", false},
        TInstalledFileCase {"Copyright", DocDir + "/copyright", false},
        TInstalledFileCase {"Changelog", DocDir + "/changelog.gz", false}),
    [](const auto &info) { return std::string(info.param.Name); });

class InstalledIcon : public InstalledTree, public testing::WithParamInterface<int> {};

TEST_P(InstalledIcon, IsAPngOfItsDirectorysSize)
{
    QImageReader reader(IconPath(GetParam()));
    // format() is empty when the file is missing or is no readable image, so this check also
    // covers an icon that was not installed. The size must be that of the directory, since an icon
    // theme is searched by the directory's size: 48x48 has to hold an image of 48 by 48.
    EXPECT_EQ(reader.format(), "png") << reader.fileName().toStdString() << ": " << reader.errorString().toStdString();
    EXPECT_EQ(reader.size(), QSize(GetParam(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Hicolor, InstalledIcon, testing::ValuesIn(IconSizes),
    [](const auto &info) { return "Size" + std::to_string(info.param); });

TEST_F(InstalledTree, DesktopEntryPassesTheValidator)
{
    const QString validator = SystemProgram("desktop-file-validate");
    // A missing validator is a failure and not a skipped test, so an incomplete set-up does not
    // look like a pass.
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing; scripts/setup.sh installs it";
    const TCommandResult r = RunCommand(validator, {DesktopEntryPath()});
    // Printed on success too, so that the log shows what the validator said.
    std::cout << "desktop-file-validate: " << r.Describe().toStdString() << std::endl;
    // The exit code only means something when the command finished by itself, so the two are
    // tested together here and in the tests below.
    EXPECT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    EXPECT_EQ(r.Output.trimmed().toStdString(), "") << "no warnings or hints either";
}

// validate-tree also looks for the desktop entry that the metainfo names.
TEST_F(InstalledTree, MetainfoPassesTheValidator)
{
    const QString validator = SystemProgram("appstreamcli");
    ASSERT_FALSE(validator.isEmpty()) << "appstreamcli is missing; scripts/setup.sh installs it";
    // The first run looks at the metainfo file alone, the second at the whole prefix. Without
    // network access the result does not depend on a connection or on a remote server.
    for (const QStringList &arguments : {QStringList {"validate", "--pedantic", "--no-net", MetainfoPath()},
             QStringList {"validate-tree", "--no-net", tree_.Prefix()}}) {
        const TCommandResult r = RunCommand(validator, arguments);
        std::cout << "appstreamcli " << arguments.first().toStdString() << ": " << r.Describe().toStdString()
                  << std::endl;
        EXPECT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
        // The tool begins each finding with a letter for its severity. The multiline option lets ^
        // match at every line and not just at the start of the output; informational and pedantic
        // findings pass this check.
        EXPECT_FALSE(r.Output.contains(QRegularExpression("^[EW]:", QRegularExpression::MultilineOption)))
            << "no errors or warnings: " << r.Output.toStdString();
    }
}

// Qt's project set-up would give the program an $ORIGIN RUNPATH; it finds Qt
// where the system keeps it.
TEST_F(InstalledTree, GameCarriesNoRunpathAndNoCompilerNote)
{
    // Comparing with an empty list, instead of asking yes or no, lets a failure name the parts
    // that were found.
    EXPECT_EQ(UnwantedElfParts(tree_.Path(BinDir + "/lumaro")), QStringList {});
}

TEST_F(InstalledTree, DesktopEntryStartsTheInstalledLauncher)
{
    // operator[] on the temporary map gives an empty string for a missing key, which the next line
    // reports. Of a value like "lumaro-launcher %f" only the part before the first space is the
    // program.
    const QString exec = DesktopEntryKeys()["Exec"];
    ASSERT_FALSE(exec.isEmpty());
    // The menu finds the program on PATH, that is in the prefix's bin.
    const QString program = exec.section(' ', 0, 0);
    EXPECT_FALSE(program.contains('/')) << exec.toStdString();
    EXPECT_EQ(program, "lumaro-launcher");
    EXPECT_TRUE(QFileInfo(tree_.Path(BinDir + "/" + program)).isExecutable());
}

TEST_F(InstalledTree, DesktopEntryIconIsInstalledInEverySize)
{
    const QString icon = DesktopEntryKeys()["Icon"];
    // Not fatal, so that the loop still runs. It builds the paths from the value in the file and
    // not from AppId, and so shows whether the icon that is named exists in each size.
    EXPECT_EQ(icon, AppId) << "a theme icon name, without path or extension";
    for (int size : IconSizes)
        EXPECT_TRUE(QFileInfo::exists(
            tree_.Path(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(DataDir).arg(size).arg(icon))))
            << size;
}

TEST_F(InstalledTree, MetainfoNamesTheInstalledDesktopEntry)
{
    const auto elements = MetainfoElements();
    // Counts the elements of this name at any depth, so there must be exactly one in the whole
    // file. The assertion also protects the next line, where find() would otherwise give end().
    ASSERT_EQ(elements.count("id"), 1u);
    EXPECT_EQ(elements.find("id")->second.text, AppId);
    ASSERT_EQ(elements.count("launchable"), 1u);
    const TElement &launchable = elements.find("launchable")->second;
    // at() throws when the attribute is missing, and GoogleTest reports the exception as a failure
    // of this test.
    EXPECT_EQ(launchable.attributes.at("type"), "desktop-id");
    EXPECT_EQ(launchable.text, AppId + ".desktop");
    // The path is built from the text in the metainfo, which ties the two files together.
    EXPECT_TRUE(QFileInfo::exists(tree_.Path(DataDir + "/applications/" + launchable.text)));
}

struct TMetainfoPartCase {
    const char *Name;
    QString Element;
    QString Attribute; // empty: the element's text
    // Searched for anywhere in the value, so a pattern that is to cover the whole of it needs both
    // ^ and $.
    QRegularExpression Content;
    friend void PrintTo(const TMetainfoPartCase &c, std::ostream *os) { *os << c.Name; }
};

class MetainfoPart : public InstalledTree, public testing::WithParamInterface<TMetainfoPartCase> {};

// What a software centre shows besides the name; the validator lets each of
// these be missing.
TEST_P(MetainfoPart, IsThere)
{
    const TMetainfoPartCase &c = GetParam();
    // Kept in a variable because the iterators below point into it; taken from a temporary they
    // would dangle.
    const auto elements = MetainfoElements();
    const auto [first, last] = elements.equal_range(c.Element);
    ASSERT_NE(first, last) << "no <" << c.Element.toStdString() << ">";
    // Every element of the name has to match, not just one. A second release entry with an older
    // version would therefore fail the Release case.
    for (auto it = first; it != last; ++it) {
        // For a case about the text the attribute name is empty and this result is not used.
        const auto attribute = it->second.attributes.find(c.Attribute);
        // A missing attribute counts as empty text, which a pattern such as the one for the date
        // rejects, so the failure names the element and the attribute.
        const QString value = c.Attribute.isEmpty()    ? it->second.text
            : attribute == it->second.attributes.end() ? QString()
                                                       : attribute->second;
        EXPECT_TRUE(c.Content.match(value).hasMatch())
            << "<" << c.Element.toStdString() << "> " << c.Attribute.toStdString() << " " << value.toStdString();
    }
}

// The description needs one word and then thirty more, each after a single space, so 31 words pass
// and 30 do not. The first word must consist of word characters alone; a comma after it would
// fail. The version is escaped because an unescaped dot matches any character: "1.0" would also
// accept "1x0".
INSTANTIATE_TEST_SUITE_P(Metainfo, MetainfoPart,
    testing::Values(TMetainfoPartCase {"Description", "description", "", QRegularExpression("^\\w+( \\S+){30}")},
        TMetainfoPartCase {"ProjectLicence", "project_license", "", QRegularExpression("^GPL-3\\.0-or-later$")},
        // One of the licences AppStream accepts for the metadata itself.
        TMetainfoPartCase {"MetadataLicence", "metadata_license", "",
            QRegularExpression("^(CC0-1\\.0|FSFAP|MIT|0BSD|CC-BY-3\\.0|CC-BY-4\\.0|CC-BY-SA-3\\.0|CC-BY-SA-4\\.0)$")},
        TMetainfoPartCase {"ContentRating", "content_rating", "type", QRegularExpression("^oars-1\\.1$")},
        TMetainfoPartCase {"Release", "release", "version",
            QRegularExpression("^" + QRegularExpression::escape(LUMARO_VERSION) + "$")},
        TMetainfoPartCase {"ReleaseDate", "release", "date", QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$")}),
    [](const auto &info) { return std::string(info.param.Name); });

// The first entry of the changelog is the release the metainfo announces.
TEST_F(InstalledTree, MetainfoReleaseIsTheChangelogsFirstEntry)
{
    REQUIRE_PROGRAM(parser, "dpkg-parsechangelog");
    // The parser is given plain text, so the unpacked changelog is written to a file of its own in
    // the tree.
    const QString plain = tree_.Path("changelog");
    ASSERT_TRUE(WriteFileBytes(plain, Gunzip(tree_.Path(DocDir + "/changelog.gz"))));
    // With -S the parser prints the value of that one field, by default for the newest entry, so
    // the output needs only trimming.
    const TCommandResult version = RunCommand(parser, {"-l", plain, "-S", "Version"});
    const TCommandResult timestamp = RunCommand(parser, {"-l", plain, "-S", "Timestamp"});
    ASSERT_TRUE(version.Finished && version.ExitCode == 0) << version.Describe().toStdString();
    ASSERT_TRUE(timestamp.Finished && timestamp.ExitCode == 0) << timestamp.Describe().toStdString();
    // The timestamp is in seconds since 1970, so 86400 gives 1970-01-02. Converting in UTC keeps
    // the result independent of the machine's time zone; an entry dated 00:30 at +0200 counts as
    // the day before. Output that is no number converts to 0 and shows up as 1970-01-01.
    const QString date = QDateTime::fromSecsSinceEpoch(timestamp.Output.trimmed().toLongLong(), QTimeZone::utc())
                             .date()
                             .toString(Qt::ISODate);

    const auto elements = MetainfoElements();
    // Exactly one release is expected, so adding a new one to the metainfo means replacing the old
    // entry.
    ASSERT_EQ(elements.count("release"), 1u);
    const TElement &release = elements.find("release")->second;
    EXPECT_EQ(release.attributes.at("version").toStdString(), version.Output.trimmed().toStdString());
    EXPECT_EQ(release.attributes.at("date").toStdString(), date.toStdString());
}

// Nothing the software centre or the player follows may lead to a name that
// can never resolve.
TEST_F(InstalledTree, NamesNoAddressInAReservedDomain)
{
    int addresses = 0;
    for (const QString &file : {MetainfoPath(), DesktopEntryPath(), tree_.Path(DocDir + "/copyright")}) {
        const QString text = QString::fromUtf8(ReadFileBytes(file));
        // An empty text holds no reserved address and would pass the check below without having
        // been looked at.
        ASSERT_FALSE(text.isEmpty()) << file.toStdString();
        const TAddressHosts hosts = AddressHosts(text);
        addresses += hosts.All.size();
        EXPECT_EQ(hosts.Reserved, QStringList {})
            << file.toStdString() << ": " << hosts.Reserved.join(' ').toStdString();
    }
    // Guards the test itself: if the finder recognised nothing at all, the lists of reserved hosts
    // would be empty and every file would pass.
    EXPECT_GT(addresses, 0) << "the copyright file names its format by address";
}

struct TNoDisplayCase {
    const char *Name;
    QStringList Arguments;
    friend void PrintTo(const TNoDisplayCase &c, std::ostream *os) { *os << c.Name; }
};

class InstalledGameWithoutADisplay : public InstalledTree, public testing::WithParamInterface<TNoDisplayCase> {};

// Started where no window can open, the game says why and fails, rather
// than aborting; it makes no high-score file there.
TEST_P(InstalledGameWithoutADisplay, SaysSoOnStandardErrorAndExitsWithOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Starts empty, so DISPLAY, WAYLAND_DISPLAY and any QT_ variables of the test run do not reach
    // the game.
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", dir.path());
    const TCommandResult r = RunCommand(tree_.Path(BinDir + "/lumaro"), GetParam().Arguments, env, dir.path());
    // By default Qt aborts the program when it cannot load a platform plugin. That ends it by a
    // signal, so it fails here and not at the exit code.
    ASSERT_TRUE(r.Finished) << "ended by a signal or hung: " << r.Describe().toStdString();
    EXPECT_EQ(r.ExitCode, 1) << r.Output.toStdString();
    EXPECT_TRUE(r.Output.contains("lumaro: cannot open a window: ")) << r.Output.toStdString();
    // Lists plain files directly in the home, hidden ones included. Directories are not listed, so
    // a cache directory would not fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {});
}

// The first case has no display to connect to; the second names a platform plugin that Qt cannot
// find.
INSTANTIATE_TEST_SUITE_P(Startup, InstalledGameWithoutADisplay,
    testing::Values(
        TNoDisplayCase {"NoDisplayInTheEnvironment", {}}, TNoDisplayCase {"UnknownPlatform", {"-platform", "nosuch"}}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TAddressCase {
    const char *Name;
    QString Text;
    QStringList All;
    QStringList Reserved;
    friend void PrintTo(const TAddressCase &c, std::ostream *os) { *os << c.Name; }
};

// Works on strings alone, so it needs no installed tree.
class Addresses : public testing::TestWithParam<TAddressCase> {};

TEST_P(Addresses, AreFoundWithTheirHosts)
{
    const TAddressHosts hosts = AddressHosts(GetParam().Text);
    EXPECT_EQ(hosts.All, GetParam().All);
    EXPECT_EQ(hosts.Reserved, GetParam().Reserved);
}

INSTANTIATE_TEST_SUITE_P(WebAndMail, Addresses,
    testing::Values(TAddressCase {"WebAddress", "see https://www.debian.org/doc/", {"www.debian.org"}, {}},
        TAddressCase {"WebAddressWithUserAndPort", "https://me@Lumaro.TEST:8080/x", {"lumaro.test"}, {"lumaro.test"}},
        TAddressCase {"MailAddressInAContactField", "Maintainer: Lumaro developers <dev@lumaro.invalid>",
            {"lumaro.invalid"}, {"lumaro.invalid"}},
        TAddressCase {"MailtoAddress", "mailto:bugs@example.org", {"example.org"}, {"example.org"}},
        TAddressCase {"MailAddressInAnAllowedDomain", "write to someone@debian.org", {"debian.org"}, {}},
        TAddressCase {"ReservedSecondLevelDomain", "a@sub.example.com", {"sub.example.com"}, {"sub.example.com"}},
        TAddressCase {"NoAddress", "five @ once, score 5", {}, {}}),
    [](const auto &info) { return std::string(info.param.Name); });

class InstalledUnderUmask : public testing::TestWithParam<mode_t> {};

// A umask that hides directories from others, or opens them to the group,
// changes nothing in what is installed for every user.
TEST_P(InstalledUnderUmask, DirectoriesAre0755AndFilesHaveTheirOwnModes)
{
    // The tree is local and not a fixture member because its constructor needs the umask of the
    // case.
    const TInstalledTree tree(GetParam());
    ASSERT_TRUE(tree.Ok()) << tree.Log().toStdString();
    // permissions() also reports what the current user may do, in flags of its own. This mask
    // leaves only the nine bits for owner, group and others.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // As octal modes this is 0644, and the next one 0755.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions executable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    int files = 0;
    // Hidden entries are included, so a stray dot file is checked too. The prefix directory itself
    // is not visited.
    QDirIterator it(
        tree.Prefix(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // path() is the directory an entry lies in, so every file directly in the program
        // directory must be 0755, and any file elsewhere 0644.
        const bool program = info.isDir() || info.path().endsWith("/" + BinDir);
        files += info.isFile();
        EXPECT_EQ(info.permissions() & all, program ? executable : readable) << info.filePath().toStdString();
    }
    // A walk over an empty tree would check nothing and pass.
    EXPECT_GT(files, 10);
}

// Without a mode of its own a new directory would be 0775 under umask 002 and 0700 under 077, so
// both cases differ from the 0755 that is expected.
INSTANTIATE_TEST_SUITE_P(Umask, InstalledUnderUmask, testing::Values(mode_t(002), mode_t(077)),
    [](const auto &info) { return info.param == 002 ? std::string("GroupWritable") : std::string("Private"); });

class InstalledManual : public InstalledTree, public testing::WithParamInterface<const char *> {
protected:
    QString Page() const { return tree_.Path(ManDir + "/man6/" + GetParam() + ".6.gz"); }
};

// Both checkers: mandoc's lint and man-db's renderer with groff's warnings.
TEST_P(InstalledManual, RendersWithoutWarnings)
{
    REQUIRE_PROGRAM(mandoc, "mandoc");
    // Reports findings of every level, and the check below accepts none of them.
    const TCommandResult lint = RunCommand(mandoc, {"-T", "lint", "-W", "all", Page()});
    std::cout << "mandoc -T lint: " << lint.Describe().toStdString() << std::endl;
    EXPECT_TRUE(lint.Finished && lint.ExitCode == 0) << lint.Describe().toStdString();
    EXPECT_EQ(lint.Output.trimmed().toStdString(), "");

    REQUIRE_PROGRAM(man, "man");
    // The fixed width and locale keep line breaks and messages the same on every machine; in
    // another language neither "warning" nor the heading NAME need appear.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MANWIDTH", "80");
    env.insert("LC_ALL", "C.UTF-8");
    env.remove("MANPAGER");
    env.remove("PAGER");
    // -l takes the argument as a file and does not search the manual path, so a page already
    // installed on the system is not tested by mistake. cat as the pager returns at once.
    const TCommandResult shown = RunCommand(man, {"--warnings", "-P", "cat", "-l", Page()}, env);
    ASSERT_TRUE(shown.Finished && shown.ExitCode == 0) << shown.Describe().toStdString();
    // Searches the rendered page as well, so the manual text itself cannot use this word in lower
    // case.
    EXPECT_FALSE(shown.Output.contains("warning")) << shown.Output.toStdString();
    // The heading must stand alone on its line, followed by an indented line such as "lumaro - "
    // and the description.
    EXPECT_TRUE(shown.Output.contains(QRegularExpression(
        "^NAME\\n +" + QRegularExpression::escape(GetParam()) + " +- ", QRegularExpression::MultilineOption)))
        << shown.Output.toStdString();
}

// What the manual pages must tell: the options, the files and that every
// way of ending the game saves the scores.
TEST_P(InstalledManual, DescribesOptionsFilesAndSaving)
{
    const QString source = QString::fromUtf8(Gunzip(Page()));
    ASSERT_FALSE(source.isEmpty()) << Page().toStdString() << " is no gzip file";
    // A hyphen is written as "\-" in the page source, so "lumaro-launcher" is expected as ".TH
    // LUMARO\-LAUNCHER 6 ".
    EXPECT_TRUE(source.startsWith(".TH " + QString(GetParam()).toUpper().replace("-", "\\-") + " 6 "))
        << source.left(80).toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral(" %1").arg(LUMARO_VERSION)));
    for (const char *section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH FILES", ".SH EXIT STATUS", ".SH SEE ALSO"})
        EXPECT_TRUE(source.contains(section)) << section;
    // Plain searches in the page source, so a phrase of several words has to stay on one source
    // line: a break inside "takes no options" or "close box" fails the test.
    EXPECT_TRUE(source.contains("takes no options")) << source.toStdString();
    for (const char *word : {"highscor.dat", "readme.txt", "Exit", "close box", "SIGTERM", "SIGINT", "SIGHUP"})
        EXPECT_TRUE(source.contains(word)) << word;
}

// GoogleTest allows no hyphen in a test name, so the second case is called "lumaro_launcher".
INSTANTIATE_TEST_SUITE_P(Section6, InstalledManual, testing::Values("lumaro", "lumaro-launcher"),
    [](const auto &info) { return QString(info.param).replace('-', '_').toStdString(); });

TEST(Licence, CopyingHoldsTheFullGplVersion3)
{
    const QByteArray copying = ReadFileBytes(SourceDir + "/COPYING");
    ASSERT_FALSE(copying.isEmpty());
    // The heading is matched with its exact line break and indentation, so a reflowed copy of the
    // licence fails.
    EXPECT_TRUE(copying.contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"));
    EXPECT_TRUE(copying.contains("END OF TERMS AND CONDITIONS"));
    const QByteArray debian = ReadFileBytes("/usr/share/common-licenses/GPL-3");
    // The file exists only on systems that ship it. Elsewhere the heading and the end mark above
    // are all that is checked; here the two texts must agree byte for byte.
    if (!debian.isEmpty()) {
        EXPECT_EQ(copying, debian) << "the text Debian ships as /usr/share/common-licenses/GPL-3";
    }
}

} // namespace
