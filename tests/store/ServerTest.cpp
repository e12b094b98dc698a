#include "StoreFixture.h"

#include "store/ServerAddress.h"
#include "store/StoreError.h"

#include <QElapsedTimer>
#include <QSqlRecord>

using namespace tagwright;
using namespace tagwright::store;
namespace labels = tagwright::store::schema::labels;

namespace {

TEST(ServerAddress, tellsServersFromFoldersAndKeepsPasswordsOut)
{
    struct Case {
        const char* dataPath;
        bool server;
        int error;
        const char* display;
    };
    const Case cases[] = {
        {"/srv/labels", false, NoError, ""},
        {"C:\\Labels", false, NoError, ""},
        {"postgresql://hangar-pc:5433/labels", true, NoError, "postgresql://hangar-pc:5433/labels"},
        // Named in messages as the user wrote it, unless that holds a secret.
        {"postgres://hangar-pc/labels?sslmode=require", true, NoError, "postgres://hangar-pc/labels?sslmode=require"},
        {" host=hangar-pc dbname=labels user=shop", true, NoError, "host=hangar-pc dbname=labels user=shop"},
        {"postgresql://%2Fvar%2Frun%2Fpg:45432/labels", true, NoError, "postgresql://%2Fvar%2Frun%2Fpg:45432/labels"},
        {"service=labels", true, NoError, "service=labels"},
        {"postgresql://shop:secret@hangar-pc/labels", true, ServerUnavailable, "postgresql://hangar-pc/labels"},
        {"host=hangar-pc password=secret dbname=labels", true, ServerUnavailable, "postgresql://hangar-pc/labels"},
        {"host=hangar-pc sslpassword=secret dbname=labels", true, ServerUnavailable, "postgresql://hangar-pc/labels"},
        {"postgresql://hangar-pc/labels?passfile=/home/shop/secret", true, ServerUnavailable, "postgresql://hangar-pc/labels"},
        {"host=hangar-pc dbname='unclosed", true, ServerUnavailable, ""},
    };
    for (const Case& c : cases) {
        const QString dataPath = QString::fromLatin1(c.dataPath);
        EXPECT_EQ(isServerAddress(dataPath), c.server) << c.dataPath;
        if (!c.server)
            continue;
        ServerAddress address;
        const StoreError error = parseServerAddress(dataPath, address);
        EXPECT_EQ(error.number, c.error) << c.dataPath;
        if (c.display[0]) {
            EXPECT_EQ(address.display.toStdString(), c.display) << c.dataPath;
        }
        EXPECT_FALSE(address.display.contains(QLatin1String("secret")));
        EXPECT_FALSE(error.describe().contains(QLatin1String("secret")));
        if (error.ok()) {
            EXPECT_TRUE(address.conninfo.contains(QLatin1String("connect_timeout=")));
        }
    }
}

TEST(ServerTrouble, aServerThatIsNotRunningIsNamedWithTheReasonAtOnce)
{
    test::TempFolder noServer;
    const QString dataPath = QStringLiteral("host=%1 port=5999 dbname=labels").arg(noServer.path());
    QElapsedTimer timer;
    timer.start();
    Database db;
    const StoreError error = db.openMain(dataPath);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(error.number, ServerUnavailable);
    EXPECT_TRUE(error.message.contains(QLatin1String("Cannot reach the database server")))
        << error.message.toStdString();
    // libpq's two lines arrive as two sentences.
    EXPECT_TRUE(error.message.contains(QLatin1String("No such file or directory. Is the server running")))
        << error.message.toStdString();
    // Named as it was given, not rebuilt into an address nobody typed.
    EXPECT_TRUE(error.describe().contains(QStringLiteral("Server: ") + dataPath)) << error.describe().toStdString();
}

// The server's own failures, on the test server.
class ServerStoreTest : public test::MainStoreTest {};

TEST_P(ServerStoreTest, emptyDatabaseGetsTheTablesAndTitleRuleOnFirstUse)
{
    for (const QString& table : schema::mainTables())
        EXPECT_TRUE(db.hasTable(table)) << table.toStdString();
    // A second workstation starting on it finds them and adds nothing.
    Database second;
    openAnother(second);
    TableCursor cursor;
    ASSERT_TRUE(cursor.open(second, schema::LabelsTable).ok());
    EXPECT_TRUE(cursor.bof() && cursor.eof());
    // Flags and sizes arrive as the window reads them.
    EXPECT_TRUE(cursor.addNew().ok());
    EXPECT_TRUE(cursor.setValue(labels::Description, QStringLiteral("Annual")).ok());
    EXPECT_TRUE(cursor.setValue(labels::Bold, true).ok());
    EXPECT_TRUE(cursor.setValue(labels::Italic, false).ok());
    EXPECT_TRUE(cursor.setValue(labels::Size, 8.25f).ok());
    ASSERT_TRUE(cursor.update().ok());
    EXPECT_TRUE(cursor.value(labels::Bold).toBool());
    EXPECT_FALSE(cursor.value(labels::Italic).toBool());
    EXPECT_FLOAT_EQ(cursor.value(labels::Size).toFloat(), 8.25f);
    EXPECT_TRUE(cursor.value(labels::Logo).isNull());
}

// What a server restart or a cut network does to every open connection.
TEST_P(ServerStoreTest, aDroppedConnectionCostsNoActionReadsAndWritesGoOnOverAFreshOne)
{
    TableCursor cursor;
    ASSERT_TRUE(cursor.open(db, schema::LabelsTable).ok());
    ASSERT_TRUE(addLabel(cursor, QStringLiteral("Annual")).ok());
    ASSERT_TRUE(addLabel(cursor, QStringLiteral("Tires")).ok());
    ASSERT_TRUE(cursor.refresh().ok());
    const auto dropConnections = [&] {
        ASSERT_TRUE(server->admin(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                 "pg_stat_activity WHERE datname = '%1'")
                                      .arg(server->name())))
            << server->error().toStdString();
    };

    dropConnections();
    ASSERT_TRUE(cursor.edit().ok());
    EXPECT_TRUE(cursor.setValue(labels::Body, QStringLiteral("typed while the server was away")).ok());
    const StoreError written = cursor.update();
    EXPECT_TRUE(written.ok()) << written.describe().toStdString();

    dropConnections();
    cursor.moveNext();
    EXPECT_TRUE(cursor.readError().ok()) << cursor.readError().describe().toStdString();
    EXPECT_EQ(cursor.value(labels::Description).toString(), "Tires");

    dropConnections();
    ASSERT_TRUE(cursor.deleteCurrent().ok());

    Database other;
    openAnother(other);
    TableCursor check;
    ASSERT_TRUE(check.open(other, schema::LabelsTable).ok());
    EXPECT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.value(labels::Body).toString(), "typed while the server was away");
}

INSTANTIATE_TEST_SUITE_P(Server, ServerStoreTest, ::testing::Values(test::Engine::Postgres),
                         test::engineName);

}  // namespace
