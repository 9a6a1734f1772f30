// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace store_test {

/// While alive, this thread obeys file permissions even when run as root: the capabilities that
/// override them are left out of its effective set (they stay permitted and come back at the
/// end). Without them nothing changes. Tests of read-only files need it, since CI runs as root.
class ObeyFilePermissions {
 public:
  ObeyFilePermissions() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ObeyFilePermissions() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  ObeyFilePermissions(const ObeyFilePermissions&) = delete;
  ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

  /// True when a file in the read-only directory `dir` really cannot be created.
  static bool Enforced(const std::filesystem::path& dir) {
    auto probe = dir / ".probe";
    int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

/// A second process that holds the write lock of a store file while this object lives: it opens
/// the file, begins a write and waits. Make it while this process has the file closed (SQLite
/// keeps per-process lock state that a forked copy must not inherit).
class LockedByAnotherProcess {
 public:
  explicit LockedByAnotherProcess(const std::filesystem::path& file) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES('lock', 1)",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
      if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
      char byte;
      while (::read(release[0], &byte, 1) > 0) {
      }  // until the test closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
  }
  ~LockedByAnotherProcess() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  LockedByAnotherProcess(const LockedByAnotherProcess&) = delete;
  LockedByAnotherProcess& operator=(const LockedByAnotherProcess&) = delete;

  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

/// While alive, `file` is immutable (chattr +i): not even its owner or root may write it, rename
/// it or open it for writing. Needs the right to set the flag and a file system that keeps it;
/// set() says whether it took.
class ImmutableFile {
 public:
  explicit ImmutableFile(const std::filesystem::path& file) : file_(file) { set_ = Flag(true); }
  ~ImmutableFile() {
    if (set_) Flag(false);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool set() const { return set_; }

 private:
  bool Flag(bool on) {
    int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }

  std::filesystem::path file_;
  bool set_ = false;
};

/// Fills a store whose size is capped (KeyValueStore::LimitPages) until not a byte more fits.
inline void FillToTheBrim(engine::KeyValueStore& store) {
  int n = 0;
  for (std::size_t size = 2048; size > 0; size /= 2)
    while (store.SetString("filler" + std::to_string(n++), std::string(size, 'x'))) {
    }
  // Then rows smaller than any the game writes (a short key and a number), so that no save of
  // the game finds a corner left on a page.
  while (store.SetInt("f" + std::to_string(n++), 0)) {
  }
}

}  // namespace store_test
