#pragma once
// The store in one SQLite file: write-ahead log, and every commit synced to disk before it returns
// (synchronous FULL), so a run answered as kept survives a crash or a power cut.
#include <memory>
#include <mutex>
#include <string>

#include "server/store.h"

struct sqlite3;

namespace server {

class SqliteStore final : public Store {
 public:
  // Opens (creating when absent) the database at PATH; throws StoreError when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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
  void Execute(const char* sql);
  std::optional<KeptScore> FindKept(const std::string& date, const std::string& player, const std::string& digest);

  std::mutex mutex_;  // one connection, one statement at a time
  sqlite3* db_ = nullptr;
};

}  // namespace server
