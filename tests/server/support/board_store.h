#pragma once
// A fresh, empty store of either kind for one test: SQLite in a temp folder, or a database of its
// own in a PostgreSQL started for the test program (once, shared by its tests).
#include <memory>
#include <string>

#include "server/store.h"
#include "server/support/temp_folder.h"

namespace server_test {

enum class StoreKind { Sqlite, Postgres };

// The name a test instance carries: "Sqlite" or "Postgres".
struct StoreKindName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
  }
};

class BoardStore {
 public:
  // Fails the test's set-up (throws) when the store cannot be made; Available() says first.
  explicit BoardStore(StoreKind kind);
  ~BoardStore();

  // Empty when KIND can run here; otherwise why not (PostgreSQL not installed).
  static std::string Unavailable(StoreKind kind);

  server::Store& store() { return *store_; }
  // A second store on the same data, as a restarted server would open it.
  std::unique_ptr<server::Store> Reopen() const;
  // What siren-dash-server is given to reach the same data: {"--data-dir", DIR} or {"--db", URL}.
  std::vector<std::string> ServerFlags() const;

 private:
  StoreKind kind_;
  TempFolder folder_;
  std::string url_;
  std::unique_ptr<server::Store> store_;
};

}  // namespace server_test
