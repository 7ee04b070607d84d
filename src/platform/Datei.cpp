// The data file on POSIX systems (and emscripten's file system, which has the
// same calls; its file lock is a no-op there, and the browser's tabs take a
// lock of the browser's instead).
#include "platform/Datei.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace win {

namespace {

std::string OrdnerVon(const std::string& pfad) {
  const size_t i = pfad.rfind('/');
  if (i == std::string::npos) return ".";
  return i == 0 ? "/" : pfad.substr(0, i);
}

// The file a name stands for: the name itself, or the target of its link (a
// relative target counts from the link's folder). Only this one link is
// followed: every open below refuses a link.
std::string Ziel(const std::string& pfad) {
  struct stat st {};
  if (lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return pfad;
  std::array<char, 4096> ziel{};
  const ssize_t n = readlink(pfad.c_str(), ziel.data(), ziel.size());
  if (n <= 0 || size_t(n) >= ziel.size()) return pfad;
  const std::string s(ziel.data(), size_t(n));
  return s[0] == '/' ? s : OrdnerVon(pfad) + "/" + s;
}

std::string Fehlertext(int fehler) { return std::strerror(fehler); }

// Opens the regular file at ziel, without following a link and without ever
// waiting (a FIFO would block an open for reading until a writer comes).
// Anything else is refused before it is opened; -1 with errno set.
int OeffneRegulaer(const std::string& ziel, int art, struct stat& st) {
  if (lstat(ziel.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
    return -1;
  }
  const int fd = open(ziel.c_str(), art | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped between the look and the open
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

std::string Grund(const std::string& ziel, int fehler) {
  if (fehler == EINVAL) return ziel + " ist keine gewöhnliche Datei";
  if (fehler == ELOOP) return ziel + " ist ein Link auf einen Link";
  return ziel + ": " + Fehlertext(fehler);
}

bool SchreibeAlles(int fd, const uint8_t* d, size_t n, off_t stelle) {
  while (n > 0) {
    const ssize_t k = pwrite(fd, d, n, stelle);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    d += k, n -= size_t(k), stelle += k;
  }
  return true;
}

// Copies everything after the first `ab` bytes of `von` to the same place in `nach`.
bool KopiereRest(int von, int nach, off_t ab) {
  std::array<uint8_t, 65536> puffer;
  for (off_t stelle = ab;;) {
    const ssize_t k = pread(von, puffer.data(), puffer.size(), stelle);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return false;
    if (k == 0) return true;
    if (!SchreibeAlles(nach, puffer.data(), size_t(k), stelle)) return false;
    stelle += k;
  }
}

// A fresh file beside ziel under a name no other copy uses: created
// exclusively, so neither a file nor a link planted under that name is
// touched.
int NeueDatei(const std::string& ziel, mode_t modus, std::string& name) {
  static unsigned zaehler = 0;
  const std::string ordner = OrdnerVon(ziel);
  const size_t schnitt = ziel.rfind('/');
  const std::string basis = schnitt == std::string::npos ? ziel : ziel.substr(schnitt + 1);
  for (int versuch = 0; versuch < 100; ++versuch) {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    char zusatz[48];
    std::snprintf(zusatz, sizeof zusatz, ".%ld.%lx.%u", long(getpid()), static_cast<unsigned long>(t.tv_nsec),
                  ++zaehler);
    name = ordner;
    name.append("/.").append(basis).append(zusatz);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the file `name` only while it is still the one open as fd: a file
// another copy put under that name is left alone.
void EigeneLoeschen(const std::string& name, int fd) {
  struct stat a {}, b {};
  if (fstat(fd, &a) == 0 && lstat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
    unlink(name.c_str());
}

// The file's bytes on the disk. In the browser the storage folder reaches
// lasting storage through web::Sichern, which has a time limit; emscripten's
// own fsync there waits for IndexedDB without one.
bool Flushen(int fd, const std::string& ziel) {
#ifdef __EMSCRIPTEN__
  if (web::ImSpeicher(ziel)) return true;
#else
  (void)ziel;
#endif
  return fsync(fd) == 0;
}

void OrdnerSichern(const std::string& ziel) {
  const int fd = open(OrdnerVon(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Flushen(fd, ziel);  // best effort: some file systems cannot flush a folder
  close(fd);
}

// The new file beside the old one, renamed over it. `alt` is the old file
// open for reading (with its status in st), or -1 when there is none; a file
// made where there was none gets `modus`.
bool Ersetzen(const std::string& ziel, std::span<const uint8_t> kopf, int alt, const struct stat& st, int& fehler,
              mode_t modus, bool restBehalten) {
  // Another name of the same file would keep the old table.
  if (alt >= 0 && st.st_nlink > 1) return fehler = EMLINK, false;
  std::string name;
  const int fd = NeueDatei(ziel, alt >= 0 ? 0600 : modus, name);
  if (fd < 0) return fehler = errno, false;
  bool gut = SchreibeAlles(fd, kopf.data(), kopf.size(), 0) &&
             (alt < 0 || !restBehalten || KopiereRest(alt, fd, off_t(kopf.size())));
  if (gut && alt >= 0) {
    // Owner, group and mode stay the old file's; a copy of the game that
    // cannot give the file to its owner writes in place instead.
    struct stat neu {};
    gut = fstat(fd, &neu) == 0;
    if (gut && (neu.st_uid != st.st_uid || neu.st_gid != st.st_gid)) gut = fchown(fd, st.st_uid, st.st_gid) == 0;
    gut = gut && fchmod(fd, st.st_mode & 07777) == 0;
  }
  gut = gut && Flushen(fd, ziel);
  if (gut) gut = rename(name.c_str(), ziel.c_str()) == 0;
  fehler = errno;
  if (!gut) EigeneLoeschen(name, fd);
  close(fd);
  if (gut) OrdnerSichern(ziel);
  return gut;
}

bool ErsetzenVerwehrt(int fehler) {
  return fehler == EACCES || fehler == EPERM || fehler == EROFS || fehler == EMLINK || fehler == EBUSY ||
         fehler == EXDEV;
}

bool ImPlatz(const std::string& ziel, std::span<const uint8_t> kopf, int& fehler, bool restBehalten) {
  struct stat st {};
  const int fd = OeffneRegulaer(ziel, O_WRONLY, st);
  if (fd < 0) return fehler = errno, false;
  const bool gut = SchreibeAlles(fd, kopf.data(), kopf.size(), 0) &&
                   (restBehalten || ftruncate(fd, off_t(kopf.size())) == 0) && Flushen(fd, ziel);
  fehler = errno;
  close(fd);
  return gut;
}

}  // namespace

Gelesen DateiLesen(const std::string& pfad, size_t hoechstens) {
  Gelesen g;
  const std::string ziel = Ziel(pfad);
  struct stat st {};
  const int fd = OeffneRegulaer(ziel, O_RDONLY, st);
  if (fd < 0) {
    g.art = errno == ENOENT ? Lesen::Fehlt : Lesen::Fehler;
    g.grund = Grund(ziel, errno);
    return g;
  }
  // As large as the file says it is, growing where it grew meanwhile: a
  // generous limit costs nothing for a small file.
  size_t n = 0;
  g.daten.resize(std::min(hoechstens, size_t(std::max<off_t>(st.st_size, 0)) + 1));
  while (n < hoechstens) {
    if (n == g.daten.size()) g.daten.resize(std::min(hoechstens, 2 * n));
    const ssize_t k = read(fd, g.daten.data() + n, g.daten.size() - n);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) {
      g.art = Lesen::Fehler;
      g.grund = Grund(ziel, errno);
      break;
    }
    if (k == 0) break;
    n += size_t(k);
  }
  close(fd);
  g.daten.resize(n);
  if (g.grund.empty()) g.art = Lesen::Gelesen;
  return g;
}

namespace {

// The write of DateiSchreiben and DateiErsetzen: restBehalten keeps the old
// file's bytes after kopf; modus is a new file's.
bool Schreiben(const std::string& pfad, std::span<const uint8_t> kopf, bool restBehalten, mode_t modus,
               std::string& grund) {
  const std::string ziel = Ziel(pfad);
  struct stat st {};
  const int alt = OeffneRegulaer(ziel, O_RDONLY, st);
  int fehler = errno;
  bool gut = false;
  if (alt >= 0 && access(ziel.c_str(), W_OK) != 0) {
    fehler = errno;  // a read-only table stays as it is, though its folder would take a new one
  } else if (alt >= 0 || fehler == ENOENT) {
    gut = Ersetzen(ziel, kopf, alt, st, fehler, modus, restBehalten);
    // In place only where the folder or the owner rules out a replace: a
    // full disk would tear the table in place too.
    if (!gut && alt >= 0 && ErsetzenVerwehrt(fehler)) gut = ImPlatz(ziel, kopf, fehler, restBehalten);
  } else if (fehler == EACCES && restBehalten) {
    gut = ImPlatz(ziel, kopf, fehler, true);  // a file this user may write but not read
  }
  if (alt >= 0) close(alt);
  if (!gut) grund = Grund(ziel, fehler);
#ifdef __EMSCRIPTEN__
  // In the browser the written file reaches lasting storage (IndexedDB) only
  // when it is handed over; a refusal (private mode, quota) is a failed write.
  if (gut && web::ImSpeicher(ziel) && !web::Sichern()) {
    gut = false;
    grund = ziel + ": der Speicher des Browsers hat die Datei abgelehnt";
  }
#endif
  return gut;
}

}  // namespace

bool DateiSchreiben(const std::string& pfad, std::span<const uint8_t> kopf, std::string& grund) {
  return Schreiben(pfad, kopf, true, 0666, grund);
}

bool DateiErsetzen(const std::string& pfad, std::span<const uint8_t> inhalt, std::string& grund) {
  return Schreiben(pfad, inhalt, false, 0600, grund);
}

void ResteEntfernen(const std::string& pfad) {
  const std::string ziel = Ziel(pfad);
  const std::string ordner = OrdnerVon(ziel);
  const size_t schnitt = ziel.rfind('/');
  const std::string muster = "." + (schnitt == std::string::npos ? ziel : ziel.substr(schnitt + 1)) + ".";
  DIR* d = opendir(ordner.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, muster.size(), muster) != 0) continue;
    // .<name>.<pid>.<hex>.<count>, as NeueDatei makes them
    long pid = 0;
    unsigned long zeit = 0;
    unsigned zaehler = 0;
    int laenge = 0;
    if (std::sscanf(name.c_str() + muster.size(), "%ld.%lx.%u%n", &pid, &zeit, &zaehler, &laenge) != 3 ||
        size_t(laenge) != name.size() - muster.size() || pid <= 0)
      continue;
    std::string rest = ordner;
    rest += "/";
    rest += name;
    struct stat st {};
    if (lstat(rest.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // that copy may be writing it now
    unlink(rest.c_str());
  }
  closedir(d);
}

DateiSperre::DateiSperre(const std::string& pfad) {
#ifdef __EMSCRIPTEN__
  // The tabs of the page share the browser's storage: a lock across them,
  // and the folder read back from storage under it.
  if (web::ImSpeicher(Ziel(pfad))) {
    web::SperreNehmen();
    webGesperrt_ = true;
  }
#endif
  // The lock is on the folder: the file itself is replaced by every save,
  // and a lock on the old file would not hold against a copy that opened
  // the new one. A folder can be locked where no lock file could be made.
  fd_ = open(OrdnerVon(Ziel(pfad)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  for (int versuch = 0; versuch < 100; ++versuch) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here
    const timespec warten{0, 10'000'000};
    nanosleep(&warten, nullptr);
  }
  close(fd_);
  fd_ = -1;
}

DateiSperre::~DateiSperre() {
  if (fd_ >= 0) close(fd_);  // closing lets go of the lock
#ifdef __EMSCRIPTEN__
  if (webGesperrt_) web::SperreLassen();
#endif
}

}  // namespace win
