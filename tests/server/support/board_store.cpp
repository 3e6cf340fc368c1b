/*
 * Gives each test a store of its own, on SQLite or PostgreSQL. A SQLite store is a file in the
 * object's temp folder; a PostgreSQL one is a new database in a cluster that starts on first use
 * and is shared after that. Callers ask Unavailable first, since starting the cluster needs the
 * binaries it looks for.
 */
#include "server/support/board_store.h"

#include <atomic>
#include <pqxx/pqxx>
#include <vector>

#include "server/postgres_store.h"
#include "server/server_options.h"
#include "server/sqlite_store.h"
#include "server/support/postgres_cluster.h"

namespace server_test {
namespace {

PostgresCluster& Cluster() {
  static PostgresCluster cluster(*PostgresCluster::FindBinaries());
  return cluster;
}

// A new database in the shared cluster: postgresql://.../sirenN.
std::string NewDatabase() {
  static std::atomic<int> made{0};
  const std::string name = "siren" + std::to_string(made++);
  pqxx::connection admin(Cluster().url());
  pqxx::nontransaction work(admin);
  // CREATE DATABASE cannot run inside a transaction block, hence the nontransaction above.
  work.exec("CREATE DATABASE " + admin.quote_name(name));
  const std::string& url = Cluster().url();
  // Swaps the database name after the last slash: .../postgres becomes .../siren0 for the first
  // one made.
  return url.substr(0, url.rfind('/') + 1) + name;
}

}  // namespace

std::string BoardStore::Unavailable(StoreKind kind) {
  if (kind == StoreKind::Postgres && !PostgresCluster::FindBinaries())
    return "PostgreSQL's initdb and pg_ctl are not under /usr/lib/postgresql/*/bin (scripts/install-deps installs "
           "them): the PostgreSQL store is not tested";
  return {};
}

BoardStore::BoardStore(StoreKind kind) : kind_(kind) {
  if (kind == StoreKind::Sqlite) {
    store_ = std::make_unique<server::SqliteStore>(folder_.path() + "/" + server::kBoardFileName);
  } else {
    url_ = NewDatabase();
    store_ = std::make_unique<server::PostgresStore>(url_, 4);
  }
}

// store_ is declared after folder_, so it is destroyed before the folder is removed.
BoardStore::~BoardStore() = default;

std::unique_ptr<server::Store> BoardStore::Reopen() const {
  if (kind_ == StoreKind::Sqlite) return std::make_unique<server::SqliteStore>(folder_.path() + "/" + server::kBoardFileName);
  return std::make_unique<server::PostgresStore>(url_, 4);
}

std::vector<std::string> BoardStore::ServerFlags() const {
  if (kind_ == StoreKind::Sqlite) return {"--data-dir", folder_.path()};
  return {"--db", url_};
}

}  // namespace server_test
