// Keeps the game the page plays, so that a page the browser takes away (a phone that
// wants the memory, a closed tab, a browser ended by the system) brings it back when
// it is loaded again. The game's recording (docs/recordings.md) goes into the
// browser's IndexedDB as it is played: the game hands its lines over at least once a
// second and whenever the page is hidden, and each handing is stored as it came, its
// key the number of characters kept before it. Once 64 KiB are kept so, they are
// stored again as one piece, compressed (CompressionStream, gzip), in their place: a
// second's lines cost one small write, and the compressing comes a few times a
// minute. A game ended by Esc, QUIT or a stop is taken out of the store: it stays
// ended. On load, a kept game is brought back at once when the browser says it
// discarded the page itself (document.wasDiscarded), else after the player chooses
// "Continue" (or "New game"); the game is then started with `--continue FILE` and
// plays the kept recording at full speed to where it ended. One tab keeps its game
// (Web Locks): another one open beside it keeps nothing and says so. When the browser
// keeps nothing (private browsing, storage refused or full, cleared while playing),
// the game plays on as ever and the page says once that it cannot keep it.
var BurgerStandKeep = (function () {
  "use strict";
  var DATABASE = "burgerstand";
  var STORE = "kept-game";
  var LOCK = "burgerstand-kept-game";
  var KEPT_FILE = "/kept-game.rec";
  var HAND_OVER_MS = 1000;
  var COMPRESS_CHARS = 64 * 1024;

  var db = null; // the open store; null when this page keeps nothing
  var next = 0; // the characters kept before the next handing: its key
  var loose = { from: 0, texts: [], chars: 0 }; // the handings kept as they came
  var writes = Promise.resolve(); // the stores in the order the game handed them
  var said = false;
  var module = null;

  function note(text) {
    var where = document.getElementById("kept");
    where.textContent = text;
    where.hidden = !text;
  }

  // Says once that the page cannot keep its game; the game plays on.
  function cannotKeep(why) {
    db = null;
    if (said) return;
    said = true;
    console.warn("Burger Stand keeps no game here: " + why);
    note("This page cannot keep the game: it plays on, but is lost if the page is closed.");
  }

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () {
        resolve(r.result);
      };
      r.onerror = function () {
        reject(r.error);
      };
    });
  }

  function open() {
    return new Promise(function (resolve, reject) {
      var r = indexedDB.open(DATABASE, 1);
      r.onupgradeneeded = function () {
        r.result.createObjectStore(STORE);
      };
      r.onsuccess = function () {
        var opened = r.result;
        // Storage cleared, or another version of the page: keep nothing more.
        opened.onversionchange = function () {
          opened.close();
          cannotKeep("the store was taken away");
        };
        opened.onclose = function () {
          cannotKeep("the store was closed");
        };
        resolve(opened);
      };
      r.onerror = function () {
        reject(r.error);
      };
      r.onblocked = function () {
        reject(new Error("the store is blocked"));
      };
    });
  }

  function store(mode) {
    return db.transaction(STORE, mode).objectStore(STORE);
  }

  function done(transaction) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = function () {
        reject(transaction.error);
      };
    });
  }

  function compress(text) {
    var stream = new Blob([text]).stream().pipeThrough(new CompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
  }

  function decompress(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).text();
  }

  // The kept game's recording, or null when none is kept. A last compressed piece
  // that does not decompress is left out: the game comes back to the end of the piece
  // before it. A damaged one before it, or a piece whose key is not the length of
  // all before it, makes the kept game unreadable (rejects).
  function readKept() {
    var s = store("readonly");
    return Promise.all([request(s.getAllKeys()), request(s.getAll())]).then(function (got) {
      var keys = got[0];
      var values = got[1];
      if (values.length === 0) return null;
      return Promise.all(
        values.map(function (value) {
          if (typeof value === "string") return { text: value, loose: true };
          return decompress(value).then(
            function (text) {
              return { text: text };
            },
            function () {
              return null;
            }
          );
        })
      ).then(function (pieces) {
        var kept = [];
        var chars = 0;
        loose = { from: 0, texts: [], chars: 0 };
        for (var i = 0; i < pieces.length; ++i) {
          if (pieces[i] === null && i === pieces.length - 1) break;
          if (pieces[i] === null || keys[i] !== chars) throw new Error("the kept game is damaged");
          if (!pieces[i].loose) {
            loose = { from: chars + pieces[i].text.length, texts: [], chars: 0 };
          } else {
            loose.texts.push(pieces[i].text);
            loose.chars += pieces[i].text.length;
          }
          kept.push(pieces[i].text);
          chars += pieces[i].text.length;
        }
        next = chars;
        var text = kept.join("");
        // A handing cut inside a line keeps its whole lines.
        return text.slice(0, text.lastIndexOf("\n") + 1);
      });
    });
  }

  function clear() {
    next = 0;
    loose = { from: 0, texts: [], chars: 0 };
    if (!db) return Promise.resolve();
    var t = db.transaction(STORE, "readwrite");
    t.objectStore(STORE).clear();
    return done(t);
  }

  // Stores the handings `texts`, kept as they came from key `from` up to `to`, again
  // as one compressed piece at `from`, in one transaction: the store holds the one or
  // the others, never both nor neither.
  function compressLoose(from, to, texts) {
    return compress(texts.join("")).then(function (bytes) {
      if (!db) return undefined;
      var t = db.transaction(STORE, "readwrite");
      var s = t.objectStore(STORE);
      s.delete(IDBKeyRange.bound(from, to, false, true));
      s.put(bytes, from);
      return done(t);
    });
  }

  // The game hands over lines of its recording (web_recording_sink.cpp).
  function keep(text) {
    if (!db) return;
    var key = next;
    next += text.length;
    loose.texts.push(text);
    loose.chars += text.length;
    var full = null;
    if (loose.chars >= COMPRESS_CHARS) {
      full = loose;
      loose = { from: next, texts: [], chars: 0 };
    }
    writes = writes
      .then(function () {
        if (!db) return undefined;
        var t = db.transaction(STORE, "readwrite");
        t.objectStore(STORE).put(text, key);
        return done(t);
      })
      .then(function () {
        if (full && db) return compressLoose(full.from, key + text.length, full.texts);
        return undefined;
      })
      .catch(function (error) {
        cannotKeep(String(error));
      });
  }

  function anew() {
    writes = writes.then(clear).catch(function (error) {
      cannotKeep(String(error));
    });
  }

  function handOver() {
    if (module && module._burgerstand_hand_over_recording) module._burgerstand_hand_over_recording();
  }

  // One tab keeps its game: true when this one holds the lock for as long as it lives.
  function holdLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks
        .request(LOCK, { ifAvailable: true }, function (lock) {
          resolve(lock !== null);
          return lock ? new Promise(function () {}) : undefined;
        })
        .catch(function () {
          resolve(false);
        });
    });
  }

  function begin(args) {
    document.body.dataset.state = "running";
    module.callMain(args);
  }

  function resume(text) {
    module.FS.writeFile(KEPT_FILE, text);
    module.burgerStandRecording = { chunks: [text] };
    begin(["--continue", KEPT_FILE]);
  }

  // Asks outside the picture whether to go on with the kept game.
  function ask(text) {
    var question = document.getElementById("resume");
    document.body.dataset.state = "asking";
    question.hidden = false;
    var go = document.getElementById("resume-continue");
    var fresh = document.getElementById("resume-new");
    function chosen(goOn) {
      question.hidden = true;
      go.onclick = fresh.onclick = null;
      if (goOn) {
        resume(text);
      } else {
        writes = writes.then(clear).catch(function (error) {
          cannotKeep(String(error));
        });
        writes.then(function () {
          begin([]);
        });
      }
    }
    go.onclick = function () {
      chosen(true);
    };
    fresh.onclick = function () {
      chosen(false);
    };
    go.focus({ preventScroll: true });
  }

  // Called once the game is loaded, in place of starting it: brings back the kept
  // game or starts a new one.
  function start(loaded) {
    module = loaded;
    module.burgerStandKeep = keep;
    module.burgerStandKeepAnew = anew;
    setInterval(handOver, HAND_OVER_MS);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") handOver();
    });
    window.addEventListener("pagehide", handOver);
    // The game ended: it stays ended.
    window.addEventListener("burgerstand-end", function () {
      writes = writes.then(clear).catch(function () {});
    });
    window.addEventListener("burgerstand-not-continued", function (event) {
      note("The kept game could not be brought back (" + event.detail.why + "): a new game begins.");
    });

    var opened = holdLock().then(function (held) {
      if (!held) {
        said = true;
        note("The game is kept in another tab of this page: this one keeps nothing.");
        return null;
      }
      if (!window.indexedDB) throw new Error("no IndexedDB");
      if (!window.CompressionStream) throw new Error("no CompressionStream");
      return open();
    });
    opened
      .then(
        function (database) {
          db = database;
          return db ? readKept() : null;
        },
        function (error) {
          cannotKeep(String(error));
          return null;
        }
      )
      .then(
        function (text) {
          if (!text) {
            begin([]);
          } else if (document.wasDiscarded) {
            resume(text);
          } else {
            ask(text);
          }
        },
        function (error) {
          note("The kept game could not be read (" + String(error) + "): a new game begins.");
          anew();
          writes.then(function () {
            begin([]);
          });
        }
      );
  }

  return { start: start };
})();
