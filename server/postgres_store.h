#pragma once
// The store in PostgreSQL, for several servers sharing one database: the servers keep nothing of
// their own, so any of them answers any request. Connections come from a small pool per server;
// a connection that broke is dropped and a new one opened on the next call.
#include <memory>
#include <string>

#include "server/store.h"

namespace server {

class PostgresStore final : public Store {
 public:
  // URL is a libpq connection URI (postgresql://user@host:port/db). Keep its password out of it
  // (PGPASSFILE or PGPASSWORD): a URL can end up in a process list. Throws StoreError when the
  // database cannot be reached or its tables cannot be made.
  PostgresStore(const std::string& url, int connections);
  ~PostgresStore() override;

  bool AddPlayer(const std::string& id, const std::string& tokenDigest) override;
  std::optional<std::string> TokenDigestOf(const std::string& id) override;
  long CountSubmission(const std::string& player, long minute) override;
  KeptScore AddRun(const RunRecord& run) override;
  std::optional<KeptScore> KeptRun(const std::string& date, const std::string& player,
                                   const std::string& digest) override;
  std::vector<BoardRow> Top(const std::string& date, int count) override;
  std::optional<Standing> StandingOf(const std::string& date, const std::string& player) override;
  std::vector<BoardRow> RunsOf(const std::string& date, const std::string& player) override;

 private:
  struct Pool;
  std::unique_ptr<Pool> pool_;
};

}  // namespace server
