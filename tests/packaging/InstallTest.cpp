#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <vector>

using namespace Packaging;

namespace {

class InstalledTree : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree_.Ok()) << tree_.Log().toStdString(); }

    QString DesktopEntryPath() const { return tree_.Path(DataDir + "/applications/" + AppId + ".desktop"); }
    QString MetainfoPath() const { return tree_.Path(DataDir + "/metainfo/" + AppId + ".metainfo.xml"); }
    QString IconPath(int size) const
    {
        return tree_.Path(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(DataDir).arg(size).arg(AppId));
    }

    // Key=value lines of the [Desktop Entry] group.
    std::map<QString, QString> DesktopEntryKeys() const
    {
        std::map<QString, QString> keys;
        bool inMainGroup = false;
        for (const QByteArray &raw : ReadFileBytes(DesktopEntryPath()).split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('['))
                inMainGroup = line == QLatin1String("[Desktop Entry]");
            else if (inMainGroup && line.contains('='))
                keys[line.section('=', 0, 0).trimmed()] = line.section('=', 1).trimmed();
        }
        return keys;
    }

    struct TElement {
        std::map<QString, QString> attributes;
        QString text;
    };
    // Every element of the metainfo by name, in file order.
    std::multimap<QString, TElement> MetainfoElements() const
    {
        std::multimap<QString, TElement> elements;
        std::vector<std::pair<QString, TElement>> open;   // text goes to every enclosing element
        QXmlStreamReader xml(ReadFileBytes(MetainfoPath()));
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                TElement element;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    element.attributes[a.name().toString()] = a.value().toString();
                open.emplace_back(xml.name().toString(), element);
                break;
            }
            case QXmlStreamReader::Characters:
                for (auto &e : open)
                    e.second.text += xml.text().toString() + QLatin1Char(' ');
                break;
            case QXmlStreamReader::EndElement:
                open.back().second.text = open.back().second.text.simplified();
                elements.insert(std::move(open.back()));
                open.pop_back();
                break;
            default:
                break;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return elements;
    }

    TInstalledTree tree_;
};

struct InstalledFileCase {
    const char *name;
    QString relative;
    bool executable;
    friend void PrintTo(const InstalledFileCase &c, std::ostream *os) { *os << c.name; }
};

class InstalledFile : public InstalledTree, public testing::WithParamInterface<InstalledFileCase> {};

TEST_P(InstalledFile, IsInPlace)
{
    const QFileInfo info(tree_.Path(GetParam().relative));
    ASSERT_TRUE(info.isFile()) << GetParam().relative.toStdString();
    EXPECT_GT(info.size(), 0);
    EXPECT_EQ(info.isExecutable(), GetParam().executable);
}

INSTANTIATE_TEST_SUITE_P(Tree, InstalledFile,
    testing::Values(
        InstalledFileCase{"Game", BinDir + "/lumaro", true},
        InstalledFileCase{"Launcher", BinDir + "/lumaro-launcher", true},
        InstalledFileCase{"Help", DataDir + "/lumaro/readme.txt", false},
        InstalledFileCase{"DesktopEntry", DataDir + "/applications/" + AppId + ".desktop", false},
        InstalledFileCase{"Metainfo", DataDir + "/metainfo/" + AppId + ".metainfo.xml", false}),
    [](const auto &info) { return std::string(info.param.name); });

class InstalledIcon : public InstalledTree, public testing::WithParamInterface<int> {};

TEST_P(InstalledIcon, IsAPngOfItsDirectorysSize)
{
    QImageReader reader(IconPath(GetParam()));
    EXPECT_EQ(reader.format(), "png") << reader.fileName().toStdString() << ": " << reader.errorString().toStdString();
    EXPECT_EQ(reader.size(), QSize(GetParam(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Hicolor, InstalledIcon, testing::Values(32, 48, 64, 128),
    [](const auto &info) { return "Size" + std::to_string(info.param); });

TEST_F(InstalledTree, DesktopEntryPassesTheValidator)
{
    const QString validator = SystemProgram("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing; scripts/setup.sh installs it";
    const TCommandResult r = RunCommand(validator, {DesktopEntryPath()});
    std::cout << "desktop-file-validate: " << r.Describe().toStdString() << std::endl;
    EXPECT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    EXPECT_EQ(r.Output.trimmed().toStdString(), "") << "no warnings or hints either";
}

// validate-tree also looks for the desktop entry that the metainfo names.
TEST_F(InstalledTree, MetainfoPassesTheValidator)
{
    const QString validator = SystemProgram("appstreamcli");
    ASSERT_FALSE(validator.isEmpty()) << "appstreamcli is missing; scripts/setup.sh installs it";
    for (const QStringList &arguments : {QStringList{"validate", "--no-net", MetainfoPath()},
             QStringList{"validate-tree", "--no-net", tree_.Prefix()}}) {
        const TCommandResult r = RunCommand(validator, arguments);
        std::cout << "appstreamcli " << arguments.first().toStdString() << ": " << r.Describe().toStdString()
                  << std::endl;
        EXPECT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
        EXPECT_FALSE(r.Output.contains(QRegularExpression("^[EW]:", QRegularExpression::MultilineOption)))
            << "no errors or warnings: " << r.Output.toStdString();
    }
}

TEST_F(InstalledTree, DesktopEntryStartsTheInstalledLauncher)
{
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
    EXPECT_EQ(icon, AppId) << "a theme icon name, without path or extension";
    for (int size : {32, 48, 64, 128})
        EXPECT_TRUE(QFileInfo::exists(
            tree_.Path(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(DataDir).arg(size).arg(icon))))
            << size;
}

TEST_F(InstalledTree, MetainfoNamesTheInstalledDesktopEntry)
{
    const auto elements = MetainfoElements();
    ASSERT_EQ(elements.count("id"), 1u);
    EXPECT_EQ(elements.find("id")->second.text, AppId);
    ASSERT_EQ(elements.count("launchable"), 1u);
    const TElement &launchable = elements.find("launchable")->second;
    EXPECT_EQ(launchable.attributes.at("type"), "desktop-id");
    EXPECT_EQ(launchable.text, AppId + ".desktop");
    EXPECT_TRUE(QFileInfo::exists(tree_.Path(DataDir + "/applications/" + launchable.text)));
}

struct MetainfoPartCase {
    const char *name;
    QString element;
    QString attribute;   // empty: the element's text
    QRegularExpression content;
    friend void PrintTo(const MetainfoPartCase &c, std::ostream *os) { *os << c.name; }
};

class MetainfoPart : public InstalledTree, public testing::WithParamInterface<MetainfoPartCase> {};

// What a software centre shows besides the name; the validator lets each of
// these be missing.
TEST_P(MetainfoPart, IsThere)
{
    const MetainfoPartCase &c = GetParam();
    const auto elements = MetainfoElements();
    const auto [first, last] = elements.equal_range(c.element);
    ASSERT_NE(first, last) << "no <" << c.element.toStdString() << ">";
    for (auto it = first; it != last; ++it) {
        const auto attribute = it->second.attributes.find(c.attribute);
        const QString value = c.attribute.isEmpty() ? it->second.text
            : attribute == it->second.attributes.end() ? QString()
                                                       : attribute->second;
        EXPECT_TRUE(c.content.match(value).hasMatch()) << "<" << c.element.toStdString() << "> "
                                                       << c.attribute.toStdString() << " " << value.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Metainfo, MetainfoPart,
    testing::Values(
        MetainfoPartCase{"Description", "description", "", QRegularExpression("^\\w+( \\S+){30}")},
        MetainfoPartCase{"Screenshot", "image", "", QRegularExpression("^https://\\S+\\.png$")},
        MetainfoPartCase{"ContentRating", "content_rating", "type", QRegularExpression("^oars-1\\.1$")},
        MetainfoPartCase{"Release", "release", "version", QRegularExpression("^" + QRegularExpression::escape(LUMARO_VERSION) + "$")}),
    [](const auto &info) { return std::string(info.param.name); });

}
