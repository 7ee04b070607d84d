// Sending recordings to the world table from the desktop: libcurl in a thread
// of its own, so that no frame ever waits on the network; every transfer has
// bounded times, and the end of the session can break one off.
#include "platform/Einsender.h"

#include <curl/curl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <span>

#include "platform/Datei.h"
#include "platform/Ordner.h"
#include "platform/Protokoll.h"
#include "platform/Rangliste.h"

namespace win {

namespace {

namespace fs = std::filesystem;

constexpr long kVerbindenMs = 10'000;
constexpr long kHoechstensMs = 120'000;
constexpr long kLangsamSekunden = 30;  // under 100 bytes a second for this long: given up
constexpr size_t kAntwortMax = 4096;
constexpr size_t kAufnahmeMax = size_t(32) << 20;  // as a recording is read (Aufnahme.cpp)
constexpr auto kSchlussfrist = std::chrono::seconds(3);

struct Antwort {
  long status = 0;  // 0: no answer
  std::string text;
  std::string fehler;
};

size_t Sammeln(char* p, size_t groesse, size_t n, void* ziel) {
  auto& text = *static_cast<std::string*>(ziel);
  const size_t k = groesse * n;
  text.append(p, std::min(k, kAntwortMax - std::min(kAntwortMax, text.size())));
  return k;
}

int Fortschritt(void* abbrechen, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(abbrechen)->load() ? 1 : 0;
}

// One POST of a recording as the part `aufnahme` of a multipart form.
Antwort Senden(const std::string& ziel, const std::string& aufnahme, std::atomic<bool>& abbrechen) {
  Antwort a;
  CURL* c = curl_easy_init();
  if (!c) {
    a.fehler = "libcurl startet nicht";
    return a;
  }
  curl_mime* form = curl_mime_init(c);
  curl_mimepart* teil = curl_mime_addpart(form);
  curl_mime_name(teil, "aufnahme");
  curl_mime_data(teil, aufnahme.data(), aufnahme.size());
  curl_mime_filename(teil, "aufnahme.txt");
  curl_mime_type(teil, "text/plain");
  curl_slist* kopf = curl_slist_append(nullptr, "Expect:");  // no second's wait for a 100 Continue
  char fehler[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_URL, ziel.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, form);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Quorvane");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kVerbindenMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kHoechstensMs);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 100L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kLangsamSekunden);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Sammeln);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.text);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Fortschritt);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abbrechen);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehler);
  const CURLcode r = curl_easy_perform(c);
  if (r == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  else a.fehler = fehler[0] ? fehler : curl_easy_strerror(r);
  curl_slist_free_all(kopf);
  curl_mime_free(form);
  curl_easy_cleanup(c);
  return a;
}

// A server's text as one line of stderr may show it.
std::string Zeigbar(std::string t) {
  if (t.size() > 200) t = t.substr(0, 200) + "...";
  for (char& c : t)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
  return t;
}

// sitzung-<date>-<time>-<pid>.txt: unique for the session, and its process
// can be told from the name.
std::string Sitzungsname() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  gmtime_r(&jetzt, &t);
  char zeit[32];
  std::strftime(zeit, sizeof zeit, "%Y%m%d-%H%M%S", &t);
  return "sitzung-" + std::string(zeit) + "-" + std::to_string(::getpid()) + ".txt";
}

// A file of a session whose game still runs (another copy of the game):
// that copy sends it itself.
bool LaeuftNoch(const std::string& name) {
  const size_t strich = name.rfind('-'), punkt = name.rfind('.');
  if (strich == std::string::npos || punkt == std::string::npos || punkt <= strich + 1) return false;
  const long pid = std::strtol(name.substr(strich + 1, punkt - strich - 1).c_str(), nullptr, 10);
  return pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::unique_ptr<Einsender>& Laufender() {
  static std::unique_ptr<Einsender> e;
  return e;
}

}  // namespace

Zustellung ZustellungAus(long status) {
  if (status == 201 || status == 409) return Zustellung::Angekommen;
  if (status == 413 || status == 422) return Zustellung::Abgelehnt;
  return Zustellung::Spaeter;
}

std::string AusstehendOrdner() {
  const std::string eigen = NutzerOrdner();
  return eigen.empty() ? std::string() : eigen + "/ausstehend";
}

Einsender::Einsender(std::string url, std::string ordner) : ordner_(std::move(ordner)) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  ziel_ = url + "/api/runden";
  std::error_code ec;
  if (!ordner_.empty()) {
    fs::create_directories(ordner_, ec);
    fs::permissions(ordner_, fs::perms::owner_all, ec);
    datei_ = ordner_ + "/" + Sitzungsname();
    for (const auto& eintrag : fs::directory_iterator(ordner_, ec)) {
      const std::string name = eintrag.path().filename().string();
      if (eintrag.is_regular_file(ec) && name.ends_with(".txt") && !name.starts_with(".") && !LaeuftNoch(name))
        auftraege_.push_back({eintrag.path().string(), std::nullopt});
    }
  }
  faden_ = std::thread([this] { Laufen(); });
}

Einsender::~Einsender() { Beenden(std::chrono::milliseconds(0)); }

void Einsender::Abgeben(std::string aufnahme) {
  {
    std::lock_guard<std::mutex> l(m_);
    if (schluss_ || abgewiesen_) return;
    auto wartend = std::find_if(auftraege_.begin(), auftraege_.end(), [&](const Auftrag& a) {
      return a.text && a.datei == datei_;
    });
    if (wartend != auftraege_.end()) wartend->text = std::move(aufnahme);
    else auftraege_.push_back({datei_, std::move(aufnahme)});
  }
  cv_.notify_all();
}

void Einsender::Beenden(std::chrono::milliseconds frist) {
  if (!faden_.joinable()) return;
  {
    std::unique_lock<std::mutex> l(m_);
    schluss_ = true;
    cv_.notify_all();
    cv_.wait_for(l, frist, [&] { return auftraege_.empty() && !beschaeftigt_; });
    // What is left waits for the next start, the transfer running is broken off.
    auftraege_.clear();
  }
  abbrechen_ = true;
  cv_.notify_all();
  faden_.join();
}

void Einsender::Laufen() {
  for (;;) {
    Auftrag a;
    {
      std::unique_lock<std::mutex> l(m_);
      beschaeftigt_ = false;
      cv_.notify_all();
      cv_.wait(l, [&] { return !auftraege_.empty() || abbrechen_ || schluss_; });
      if (auftraege_.empty() || abbrechen_) return;
      a = std::move(auftraege_.front());
      auftraege_.pop_front();
      beschaeftigt_ = true;
    }
    Erledigen(a);
  }
}

void Einsender::Erledigen(const Auftrag& a) {
  std::string grund;
  std::string aufnahme;
  bool behalten = !a.datei.empty();
  if (a.text) {
    aufnahme = *a.text;
    // Kept before it is sent: a send that fails, or a program that ends
    // meanwhile, leaves it for the next start.
    if (behalten && !DateiErsetzen(a.datei, std::span(reinterpret_cast<const uint8_t*>(aufnahme.data()),
                                                      aufnahme.size()), grund)) {
      Protokoll("die Aufnahme für die Weltrangliste kann nicht aufbewahrt werden (" + grund + ")");
      behalten = false;
    }
  } else {
    const Gelesen datei = DateiLesen(a.datei, kAufnahmeMax);
    if (datei.art != Lesen::Gelesen) return;  // another copy of the game has sent it meanwhile
    aufnahme.assign(datei.daten.begin(), datei.daten.end());
  }
  const Antwort antwort = Senden(ziel_, aufnahme, abbrechen_);
  std::error_code ec;
  switch (ZustellungAus(antwort.status)) {
    case Zustellung::Angekommen:
      if (behalten) fs::remove(a.datei, ec);
      return;
    case Zustellung::Abgelehnt: {
      if (a.datei == datei_) abgewiesen_ = true;
      std::string zeile = "die Weltrangliste nimmt die Aufnahme nicht an (" + std::to_string(antwort.status) + " " +
                          Zeigbar(antwort.text) + ")";
      if (behalten) {
        const fs::path abgelehnt = fs::path(ordner_) / "abgelehnt";
        fs::create_directories(abgelehnt, ec);
        fs::rename(a.datei, abgelehnt / fs::path(a.datei).filename(), ec);
        if (!ec) zeile += "; sie liegt in " + (abgelehnt / fs::path(a.datei).filename()).string();
      }
      Protokoll(zeile);
      return;
    }
    case Zustellung::Spaeter:
      if (abbrechen_) return;  // broken off at the end: quietly kept
      Protokoll("die Weltrangliste " + ziel_ + " ist nicht erreicht (" +
                (antwort.status ? std::to_string(antwort.status) : Zeigbar(antwort.fehler)) + ")" +
                (behalten ? "; die Aufnahme wird beim nächsten Start gesendet" : ""));
      return;
  }
}

namespace rangliste {

void Starten(const std::string& url) {
  static const bool bereit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!bereit) {
    Protokoll("libcurl startet nicht; es wird nichts an die Weltrangliste gesendet");
    return;
  }
  const std::string ordner = AusstehendOrdner();
  if (ordner.empty())
    Protokoll("kein Datenordner; Aufnahmen, die die Weltrangliste nicht erreichen, gehen verloren");
  Laufender() = std::make_unique<Einsender>(url, ordner);
}

void Abgeben(std::string aufnahme) {
  if (Laufender()) Laufender()->Abgeben(std::move(aufnahme));
}

void Beenden() {
  if (!Laufender()) return;
  Laufender()->Beenden(kSchlussfrist);
  Laufender().reset();
}

}  // namespace rangliste

}  // namespace win
