#include "cli/ShopDatabase.h"
#include "support/TempFolder.h"
#include "support/Results.h"
#include "support/TestServer.h"

#include "cli/CommandLine.h"
#include "journal/Journal.h"
#include "store/Database.h"
#include "store/Statements.h"
#include "store/TableCursor.h"

#include <QFile>
#include <QTextStream>

#include <sys/mount.h>
#include <unistd.h>

using namespace tagwright;
using namespace tagwright::test;
namespace schema = store::schema;

namespace {

// `tagwright-cli share` moving a shop's file onto an empty database of the test server.
class Share : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString reason = ServerDatabase::skipReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        ASSERT_TRUE(server.created()) << server.error().toStdString();
        shop.addCompany(skylineCompany());
        for (const char* title : {"100 Hour", "Annual", "Oil Change"}) {
            QVariantMap fields = hundredHourTemplate();
            fields["Description"] = QString::fromLatin1(title);
            shop.addTemplate(fields);
        }
        shop.addSignatory(QStringLiteral("J. Smith A&P 123"));
        shop.addSignatory(QStringLiteral("R. Jones IA 456"));
    }

    int run(const QStringList& arguments) { return runOn(shop.setupPath(), arguments); }

    int runOn(const QString& setupPath, const QStringList& arguments)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out), errStream(&err);
        cli::Environment environment;
        environment.dataFolder = shop.folder.path();
        return cli::runCommandLine(arguments + QStringList{QStringLiteral("--setup"), setupPath},
                                   outStream, errStream, environment);
    }

    int share(const QStringList& more = {})
    {
        return run(QStringList{QStringLiteral("share"), QStringLiteral("--to"), server.dataPath()} + more);
    }

    QStringList column(const QString& dataPath, const QString& table, const QString& field)
    {
        store::Database db;
        EXPECT_TRUE(db.openMain(dataPath).ok());
        store::TableCursor cursor;
        EXPECT_TRUE(cursor.open(db, table).ok());
        QStringList values;
        for (; !cursor.eof(); cursor.moveNext())
            values << cursor.value(field).toString();
        return values;
    }

    // The setup record back on the shop's file, as on a second workstation still holding one.
    void pointSetupAtTheFile()
    {
        store::Database setup;
        ASSERT_TRUE(setup.open(shop.setupPath(), schema::setupTables()).ok());
        store::TableCursor cursor;
        ASSERT_TRUE(cursor.open(setup, schema::SetupTable).ok());
        ASSERT_TRUE(cursor.edit().ok());
        EXPECT_TRUE(cursor.setValue(schema::setup::DataPath, shop.folder.path()).ok());
        ASSERT_TRUE(cursor.update().ok());
    }

    // The server's journal, oldest first.
    QVector<journal::JournalEntry> serverJournal()
    {
        store::Database onServer;
        EXPECT_TRUE(onServer.openMain(server.dataPath()).ok());
        const QVector<journal::JournalEntry> entries = test::expectValue(journal::Journal(onServer).find({},
                                                                                                         {}));
        return entries;
    }

    // A label printed into the shop at `dataPath`.
    static void printOn(const QString& dataPath, const QString& registration, const QString& make)
    {
        store::Database db;
        ASSERT_TRUE(db.openMain(dataPath).ok());
        journal::JournalEntry entry;
        entry.line(journal::Slot::Registration).value = registration;
        entry.line(journal::Slot::Make).value = make;
        ASSERT_TRUE(journal::Journal(db).add(entry).ok());
    }

    QVector<journal::Aircraft> serverAircraft()
    {
        store::Database onServer;
        EXPECT_TRUE(onServer.openMain(server.dataPath()).ok());
        const QVector<journal::Aircraft> aircraft = test::expectValue(journal::Journal(onServer).aircraft());
        return aircraft;
    }

    QString setupDataPath()
    {
        store::Database setup;
        EXPECT_TRUE(setup.open(shop.setupPath(), schema::setupTables()).ok());
        store::TableCursor cursor;
        EXPECT_TRUE(cursor.open(setup, schema::SetupTable).ok());
        return cursor.value(schema::setup::DataPath).toString();
    }

    ServerDatabase server;
    ShopDatabase shop;
    QString out;
    QString err;
};

TEST_F(Share, copiesEverythingInOrderAndPointsDataPathAtTheServer)
{
    // The shop's journal: entry 1 gone (as if removed by hand), entry 2 printed for N123AB,
    // entry 3 its reprint. On the server they are numbered anew and still refer to each other.
    {
        store::Database file;
        ASSERT_TRUE(file.openMain(shop.folder.path()).ok());
        journal::Journal journal(file);
        journal::JournalEntry first;
        first.line(journal::Slot::Registration).value = QStringLiteral("N9999");
        ASSERT_TRUE(journal.add(first).ok());
        journal::JournalEntry printed;
        printed.line(journal::Slot::Registration).value = QStringLiteral("N123AB");
        printed.line(journal::Slot::Make).value = QStringLiteral("Cessna 172");
        ASSERT_TRUE(journal.add(printed).ok());
        journal::JournalEntry reprint = printed;
        reprint.facts.repeats = printed.number;
        ASSERT_TRUE(journal.add(reprint).ok());
        const store::Result<std::optional<journal::Aircraft>> gone = journal.aircraftNamed(QStringLiteral("N9999"));
        ASSERT_TRUE(gone.ok() && gone->has_value());
        ASSERT_TRUE(journal.removeAircraft((*gone)->id).ok());
        ASSERT_TRUE(file.backend().remove(schema::JournalTable, {first.number, {}}).ok());
        // The shop's own statements, instead of the set a new server database starts with.
        store::StatementStore statements(file);
        ASSERT_TRUE(statements.remove(1).ok());
        store::Statement own{-1, QStringLiteral("Oil"), QStringLiteral("Oil changed.")};
        ASSERT_TRUE(statements.save(own).ok());
    }
    ASSERT_EQ(share(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Copied 3 templates, 2 signatories and 1 settings records, "
                                           "and the journal's 2 entries with 1 aircraft")))
        << out.toStdString();
    const QVector<journal::JournalEntry> entries = serverJournal();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].facts.repeats, entries[0].number);
    const QVector<journal::Aircraft> aircraft = serverAircraft();
    ASSERT_EQ(aircraft.size(), 1);
    EXPECT_EQ(aircraft[0].make, "Cessna 172");
    EXPECT_EQ(aircraft[0].lastEntry, entries[0].number);
    EXPECT_EQ(setupDataPath(), server.dataPath());
    EXPECT_EQ(column(server.dataPath(), schema::LabelsTable, schema::labels::Description),
              QStringList({"100 Hour", "Annual", "Oil Change"}));
    EXPECT_EQ(column(server.dataPath(), schema::MechanicsTable, schema::mechanics::Mechanics),
              QStringList({"J. Smith A&P 123", "R. Jones IA 456"}));
    EXPECT_EQ(column(server.dataPath(), schema::CompanyInfoTable, schema::company::CompanyName),
              QStringList({"Skyline Aero Services"}));
    QStringList titles = column(server.dataPath(), schema::StatementsTable, schema::statements::Title);
    EXPECT_EQ(titles.size(), store::startingStatements().size());
    EXPECT_EQ(titles.last(), "Oil");

    // The command line prints from the server now, finding the default template as before.
    ASSERT_EQ(run({QStringLiteral("print"), QStringLiteral("--trace")}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Performed 100 hour inspection."))) << out.toStdString();
}

TEST_F(Share, aDatabaseHoldingTemplatesIsReplacedOnlyWhenAsked)
{
    ASSERT_EQ(share(), 0) << err.toStdString();
    // Sharing again from where the server already is: nothing to do.
    ASSERT_EQ(share(), 2);
    EXPECT_TRUE(err.contains(QLatin1String("already is"))) << err.toStdString();

    pointSetupAtTheFile();
    ASSERT_EQ(share(), 2);
    EXPECT_TRUE(err.contains(QLatin1String("already holds a shop (3 templates, 2 signatories, 0 journal "
                                           "entries; this file holds 3, 2 and 0)")))
        << err.toStdString();
    // Joining is what a second workstation wants; replacing comes second.
    EXPECT_LT(err.indexOf(QLatin1String("tagwright-cli join ") + server.dataPath()),
              err.indexOf(QLatin1String("--replace")));
    EXPECT_GE(err.indexOf(QLatin1String("tagwright-cli join")), 0) << err.toStdString();

    ASSERT_EQ(share({QStringLiteral("--replace")}), 0) << err.toStdString();
    EXPECT_EQ(column(server.dataPath(), schema::LabelsTable, schema::labels::Description),
              QStringList({"100 Hour", "Annual", "Oil Change"}));
    EXPECT_EQ(column(server.dataPath(), schema::MechanicsTable, schema::mechanics::Mechanics).size(), 2);
}

// Sharing again from an older copy of the shop replaces the templates on purpose, but the
// labels the workstations printed meanwhile are records of work done: none is lost.
TEST_F(Share, replacingFromAnOlderCopyKeepsEveryEntryTheServersJournalHolds)
{
    const auto print = &Share::printOn;
    print(shop.folder.path(), QStringLiteral("N1"), QStringLiteral("Piper"));
    ASSERT_EQ(share(), 0) << err.toStdString();
    print(server.dataPath(), QStringLiteral("N2"), QStringLiteral("Cessna"));
    print(server.dataPath(), QStringLiteral("N1"), {});
    // The file is printed on too, by a laptop that never joined.
    print(shop.folder.path(), QStringLiteral("N3"), QStringLiteral("Mooney"));
    print(shop.folder.path(), QStringLiteral("n1 "), QStringLiteral("Beech"));

    pointSetupAtTheFile();
    ASSERT_EQ(share(), 2);
    EXPECT_TRUE(err.contains(QLatin1String("3 journal entries; this file holds 3, 2 and 3)"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("its journal keeps every entry"))) << err.toStdString();
    ASSERT_EQ(share({QStringLiteral("--replace")}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Its journal held 3 entries, which stay; this file's 3 were added "
                                           "after them, but for 1 it held already. It now holds 5.")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("1 of the added labels give an aircraft it knows another make or serial")))
        << out.toStdString();

    QStringList printed;
    for (const journal::JournalEntry& entry : serverJournal())
        printed << QString::number(entry.number) + u' ' + entry.registration();
    EXPECT_EQ(printed, QStringList({"1 N1", "2 N2", "3 N1", "4 N3", "5 n1 "}));
    const QVector<journal::Aircraft> aircraft = serverAircraft();
    ASSERT_EQ(aircraft.size(), 3);
    // The server's, which the file's label disagreed with: the aircraft page shows that label.
    EXPECT_EQ(aircraft[0].make, "Piper");
    EXPECT_EQ(aircraft[0].disagreeingEntry, 5);
    EXPECT_EQ(aircraft[2].make, "Mooney");
    EXPECT_EQ(aircraft[2].lastEntry, 4);
    EXPECT_EQ(aircraft[2].disagreeingEntry, -1);
}

// A shop moving from one server onto another that already holds it merges the same way.
TEST_F(Share, replacingFromAnotherServerKeepsEveryEntryAndAddsEachOnce)
{
    printOn(shop.folder.path(), QStringLiteral("N1"), QStringLiteral("Piper"));
    ASSERT_EQ(share(), 0) << err.toStdString();
    printOn(server.dataPath(), QStringLiteral("N2"), QStringLiteral("Cessna"));
    ServerDatabase other;
    ASSERT_TRUE(other.created()) << other.error().toStdString();
    pointSetupAtTheFile();
    ASSERT_EQ(run({QStringLiteral("share"), QStringLiteral("--to"), other.dataPath()}), 0) << err.toStdString();
    printOn(other.dataPath(), QStringLiteral("N1"), QStringLiteral("Beech"));

    ASSERT_EQ(share({QStringLiteral("--replace")}), 0) << err.toStdString();
    QStringList printed;
    for (const journal::JournalEntry& entry : serverJournal())
        printed << QStringLiteral("%1 %2 %3").arg(entry.number).arg(entry.registration(), entry.line(journal::Slot::Make).value);
    EXPECT_EQ(printed, QStringList({"1 N1 Piper", "2 N2 Cessna", "3 N1 Beech"}));
    const QVector<journal::Aircraft> aircraft = serverAircraft();
    ASSERT_EQ(aircraft.size(), 2);
    EXPECT_EQ(aircraft[0].make, "Piper");
    EXPECT_EQ(aircraft[0].disagreeingEntry, 3);
    EXPECT_EQ(setupDataPath(), server.dataPath());
}

TEST_F(Share, aSecondWorkstationJoinsTheSharedShopAndAnEmptyServerIsRefused)
{
    // Before the shop is there: nothing to join.
    TempFolder workstation;
    const QString newSetup = workstation.file(schema::SetupFileName);
    ASSERT_EQ(runOn(newSetup, {QStringLiteral("join"), server.dataPath()}), 2);
    EXPECT_TRUE(err.contains(QLatin1String("tagwright-cli share"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(newSetup));

    ASSERT_EQ(share(), 0) << err.toStdString();
    ASSERT_EQ(runOn(newSetup, {QStringLiteral("join"), server.dataPath()}), 0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("3 templates"))) << out.toStdString();
    store::Database setup;
    ASSERT_TRUE(setup.open(newSetup, schema::setupTables()).ok());
    store::TableCursor record;
    ASSERT_TRUE(record.open(setup, schema::SetupTable).ok());
    EXPECT_EQ(record.value(schema::setup::DataPath).toString(), server.dataPath());
}

TEST_F(Share, aSetupFileThatCannotBeWrittenStopsShareBeforeAnythingIsCopied)
{
    // A read-only mount: the tests run as root, for whom file modes change nothing.
    const QByteArray folder = QFile::encodeName(shop.folder.path());
    if (::geteuid() != 0 || ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "a read-only folder needs root and a bind mount";
    const bool readOnly =
        ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    const int code = readOnly ? share() : -1;
    ::umount(folder.constData());
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains(QLatin1String("Nothing was copied"))) << err.toStdString();
    store::Database target;
    ASSERT_TRUE(target.openMain(server.dataPath()).ok());
    store::TableCursor labels;
    ASSERT_TRUE(labels.open(target, schema::LabelsTable).ok());
    EXPECT_EQ(labels.recordCount(), 0);
}

TEST_F(Share, refusesPasswordsAndPlainFoldersAndChangesNothing)
{
    for (const QString& target : {QStringLiteral("postgresql://shop:secret@hangar-pc/labels"),
                                  QStringLiteral("/srv/labels")}) {
        EXPECT_EQ(run({QStringLiteral("share"), QStringLiteral("--to"), target}), 2) << target.toStdString();
        EXPECT_FALSE(err.contains(QLatin1String("secret")));
        EXPECT_EQ(setupDataPath(), shop.folder.path());
    }
}

}  // namespace

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// A field the file can hold but the server cannot store as it is, written to the file as
// another program might have; the share names the template in one line and copies nothing.
// A title in letter case beyond ASCII is no such field.
TEST_F(Share, fieldsTheServerCannotStoreFaithfullyAreNamedAndNothingIsCopied)
{
    const QString mainPath = shop.folder.file(schema::MainFileName);
    const auto raw = [&](const QString& statement) {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        file.setDatabaseName(mainPath);
        ASSERT_TRUE(file.open());
        QSqlQuery query(file);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        query = QSqlQuery();
        file.close();
        file = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    };
    const struct {
        const char* title;
        const char* body;   // an SQL expression
        const char* said;
    } cases[] = {
        {"Nul Body", "'before' || char(0) || 'after'", "NUL character in Body"},
        {"Latin-1 Body", "CAST(X'436166e920637261636b' AS TEXT)", "not UTF-8 text in Body"},
        {"Twenty-one characters", "'long title'", "longer than 20 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        raw(QStringLiteral("INSERT INTO Labels (Description, Body) VALUES ('%1', %2)")
                .arg(QLatin1String(c.title), QLatin1String(c.body)));
        EXPECT_EQ(share(), 1);
        EXPECT_TRUE(err.contains(QLatin1String(c.title))) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.said))) << err.toStdString();
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_FALSE(err.contains(QLatin1String("INSERT")) || err.contains(QLatin1String("SELECT")));
        EXPECT_EQ(setupDataPath(), shop.folder.path());
        EXPECT_TRUE(column(server.dataPath(), schema::LabelsTable, schema::labels::Description).isEmpty());
        raw(QStringLiteral("DELETE FROM Labels WHERE Description = '%1'").arg(QLatin1String(c.title)));
    }
    QVariantMap revision = hundredHourTemplate();
    revision["Description"] = QStringLiteral("Révision ½");
    shop.addTemplate(revision);
    ASSERT_EQ(share(), 0) << err.toStdString();
    store::Database db;
    ASSERT_TRUE(db.openMain(server.dataPath()).ok());
    store::TableCursor labels;
    ASSERT_TRUE(labels.open(db, schema::LabelsTable).ok());
    EXPECT_TRUE(labels.findFirst(schema::labels::Description, QStringLiteral("RÉVISION ½")));
}

}  // namespace
