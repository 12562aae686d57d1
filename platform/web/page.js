// What a program's page does around the program: it loads the program's script and compiles its
// .wasm once, runs it, and runs it afresh from the same module when the player asks after its end;
// it shows the program's messages, a sign until the first frame and the ending over the last
// picture, lets only the program's keys reach it, turns the on-screen keys into key events, waits
// for the player where the program would otherwise start unwatched, and puts the game in full
// screen. The index only registers the service worker. Both say so when the pages cannot be kept
// for offline play.
'use strict';

(() => {
  // Only the published folder has the worker that keeps the pages for offline play; a page opened
  // from disk can have none. A program's page starts it after its first frame, or once it waits
  // for its player with its files fetched, so that the worker finds the page's own files in the
  // HTTP cache and downloads none twice.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    const keep = () => {
      navigator.serviceWorker.addEventListener('message', (event) => {
        if (event.data?.offline === 'failed') {
          let line = document.getElementById('offline');
          if (!line) {
            line = document.createElement('p');
            line.id = 'offline';
            line.setAttribute('role', 'status');
            document.querySelector('header').append(line);
          }
          line.textContent = 'These pages could not be kept for offline play ('
            + event.data.reason + '); they still play while online.';
        }
      });
      fetch('sw.js', { method: 'HEAD' })
        .then((response) => response.ok && navigator.serviceWorker.register('sw.js'))
        .then(() => navigator.serviceWorker.controller?.postMessage('drawn'))
        .catch(() => {});
    };
    const state = () => document.body.dataset.state;
    if (!document.body.classList.contains('game')) {
      window.addEventListener('load', keep);
    } else {
      const watch = new MutationObserver(() => {
        if (state() !== 'loading') {
          watch.disconnect();
          keep();
        }
      });
      watch.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
    }
  }
  const template = document.getElementById('program');
  if (!template) {
    return;
  }
  const body = document.body;
  const program = document.title;
  const stage = document.getElementById('stage');
  const notice = document.getElementById('notice-text');
  const again = document.getElementById('again');
  const output = document.getElementById('output');
  const messages = document.getElementById('messages');
  const summary = messages.querySelector('summary');
  const screenBox = stage.querySelector('.screen');
  const keys = [...document.querySelectorAll('.touch-keys button')];
  // The keys the program reads, as its on-screen keys name them.
  const programKeys = new Set(keys.map((key) => key.dataset.code));
  const releases = [];
  // Keys of the program held on the keyboard, to let go of when the game loses the focus.
  const held = new Set();
  let canvas = document.getElementById('canvas');
  // What each run's canvas starts from.
  const pristine = canvas.cloneNode();
  let lines = 0;

  // The state shows in the notice over the game and in the keys: they work only while it runs.
  function enter(state, text) {
    body.dataset.state = state;
    notice.textContent = text || '';
    for (const key of keys) {
      // Waiting, a moving key starts the game.
      key.disabled = state !== 'running' && (state !== 'waiting' || key.dataset.code === 'Escape');
    }
    again.hidden = state !== 'ended';
  }

  // What the program writes, standard error too, so that a failed set-up shows SDL's message.
  function show(text, kind) {
    const line = document.createElement('span');
    line.className = kind;
    line.textContent = text + '\n';
    output.append(line);
    output.scrollTop = output.scrollHeight;
    lines += 1;
    summary.textContent = 'Messages from the program (' + lines + ')';
  }

  if (location.protocol === 'file:') {
    enter('unserved', program + ' cannot run from a file on the disk: browsers load a program '
      + 'only from a web server. Serve this folder with any static web server (for example, '
      + 'run python3 -m http.server in it) and open the address it prints; from a build of the '
      + 'source, make web-serve does it.');
    return;
  }

  function end(played) {
    if (body.dataset.state === 'ended') {
      return;
    }
    releases.forEach((release) => release());
    enter('ended', played ? body.dataset.ended : program + ' stopped because something went '
      + 'wrong; the messages from the program say what.');
    messages.open ||= !played;
    again.focus({ preventScroll: true });
  }

  // A trap in a frame (unreachable, a bad memory access) reaches no onAbort: it stops the frames
  // and leaves the page, so the page ends the run itself and says why.
  window.addEventListener('error', (event) => {
    const playing = ['loading', 'running'].includes(body.dataset.state);
    if (playing && event.error instanceof WebAssembly.RuntimeError) {
      show(String(event.error), 'err');
      end(false);
    }
  });

  // Whether a key on the game is the program's: its own keys, with no Ctrl, Alt or Meta (those
  // are the browser's combinations; a key let go of is the program's whatever is held).
  const own = (event) => event.target === canvas && programKeys.has(event.code)
    && (event.type === 'keyup' || !(event.ctrlKey || event.altKey || event.metaKey));
  // Seen first, on the way down to the canvas, where SDL listens and cancels what it gets: every
  // other key goes no further, so that the browser still acts on it (reload, zoom, focus, full
  // screen, back).
  for (const type of ['keydown', 'keyup', 'keypress']) {
    window.addEventListener(type, (event) => {
      if (event.target !== canvas) {
        return;
      }
      if (!own(event)) {
        event.stopPropagation();
        return;
      }
      if (event.isTrusted && type === 'keydown') {
        held.add(event.code);
        if (body.dataset.state === 'waiting' && event.code !== 'Escape') {
          start();
        }
      } else if (event.isTrusted && type === 'keyup') {
        held.delete(event.code);
      }
    }, true);
  }
  const send = (type, code) => {
    const letter = code.startsWith('Key') ? code.slice(3) : null;
    canvas.dispatchEvent(new KeyboardEvent(type, {
      code,
      key: letter ? letter.toLowerCase() : code,
      keyCode: letter ? letter.charCodeAt(0) : 27,
      bubbles: true,
      cancelable: true,
    }));
  };

  // Waiting for the player: the program starts on a moving key or a tap on the game.
  let start = () => {};

  function run(runProgram, module, waits) {
    // A fresh canvas for each run: the last run's WebGL context stays with the old one.
    const fresh = pristine.cloneNode();
    canvas.replaceWith(fresh);
    canvas = fresh;
    // The game keeps the keys the keyboard holds only while it has the focus: they are let go
    // of when it loses it, as a blurred window's are.
    canvas.addEventListener('blur', () => {
      held.forEach((key) => send('keyup', key));
      held.clear();
    });
    // SDL sizes its canvas to nothing when it closes the window: the last frame stays shown on a
    // copy, in a box that takes the canvas's place and id, so that SDL's last calls find an
    // element there and leave the copy as it is.
    canvas.addEventListener('lastframe', () => {
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      copy.getContext('2d').drawImage(canvas, 0, 0);
      const still = document.createElement('div');
      still.id = 'canvas';
      still.className = 'still';
      still.append(copy);
      canvas.replaceWith(still);
      canvas = still;
    });
    output.textContent = '';
    lines = 0;
    summary.textContent = 'Messages from the program';
    enter('loading', 'Starting ' + program + '…');
    runProgram({
      canvas,
      print(text) {
        console.log(text);
        show(text, 'out');
      },
      printErr(text) {
        console.error(text);
        show(text, 'err');
      },
      // Where the page waits, the program starts when the player does: in the key's or the
      // press's own handler, so that SDL, which starts listening in here, still gets that key.
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => {
          start = () => {
            start = () => {};
            enter('loading', 'Starting ' + program + '…');
            canvas.focus({ preventScroll: true });
            // The program's set-up, and its first frame's request, run in here.
            done(instance, module);
            // SDL gives the page its window's title; the tab keeps naming the program.
            document.title = program;
          };
          if (waits) {
            enter('waiting', body.dataset.start);
          } else {
            start();
          }
        });
        return {};
      },
      onExit(status) {
        end(status === 0);
      },
      onAbort() {
        end(false);
      },
    }).catch(() => end(false));
    // The keys reach the game at once, with no click first.
    canvas.focus({ preventScroll: true });
  }

  // A tap or click on the game gives it the focus, and starts it where it waits.
  screenBox.addEventListener('pointerdown', (event) => {
    if (body.dataset.state === 'waiting') {
      // The press on the sign would move the focus off the game.
      event.preventDefault();
      start();
    }
    canvas.focus({ preventScroll: true });
  });

  // The first frame callback that returns has drawn the first frame: the sign goes.
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request.call(window, (time) => {
    callback(time);
    if (body.dataset.state === 'loading') {
      enter('running');
    }
  });

  const source = new URL(template.content.querySelector('script').getAttribute('src'), location.href);
  // A site's Content-Security-Policy may forbid what the page needs; the page then says so.
  let forbidden = null;
  document.addEventListener('securitypolicyviolation', (event) => {
    forbidden ||= event.effectiveDirective;
  });
  // The program's script from its own file, as a policy of script-src 'self' allows: it defines
  // the function that starts a run, each run with a fresh module of its own.
  const script = new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = source.href;
    element.onload = () => (window.ekProgram ? resolve(window.ekProgram)
      : reject(new Error(source.pathname.split('/').pop() + ' did not run')));
    element.onerror = () => reject(new Error(source.pathname.split('/').pop() + ' did not load'));
    body.append(element);
  });
  const fetched = (url) => fetch(url).then((response) => (response.ok ? response
    : Promise.reject(new Error(url.pathname.slice(1) + ': ' + response.status))));
  // Streamed where the server names the .wasm's type, from its bytes where it does not.
  const compile = (response) => (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(response.clone()) : Promise.reject())
    .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  Promise.all([
    script,
    fetched(new URL(source.pathname.replace(/\.js$/, '.wasm'), source)).then(compile),
  ]).then(([runProgram, module]) => {
    // Play again is itself the player's start.
    again.addEventListener('click', () => {
      if (body.dataset.state === 'ended') {
        run(runProgram, module, false);
      }
    });
    run(runProgram, module, !!body.dataset.start);
  }, (error) => {
    enter('failed', forbidden ? program + ' cannot start here: this site\'s '
      + 'Content-Security-Policy forbids it (' + forbidden + '). The site must allow script-src '
      + '\'self\' \'wasm-unsafe-eval\'.' : program + ' could not be loaded (' + error.message
      + '). Check the connection and reload the page.');
  });
  // Not in the page's markup, where a policy that forbids inline scripts would drop it.
  stage.addEventListener('contextmenu', (event) => {
    if (event.target === canvas) {
      event.preventDefault();
    }
  });

  // The on-screen keys send the key events a keyboard sends, to the same window, so that SDL's
  // keyboard state holds the key for as long as any finger or the mouse holds the button.
  for (const button of keys) {
    const code = button.dataset.code;
    const pointers = new Set();
    const release = () => {
      pointers.clear();
      if (button.classList.contains('held')) {
        button.classList.remove('held');
        send('keyup', code);
      }
    };
    releases.push(release);
    button.addEventListener('pointerdown', (event) => {
      // No focus, text selection or emulated mouse events from the press.
      event.preventDefault();
      if (body.dataset.state === 'waiting' && code !== 'Escape') {
        start();
      }
      if (body.dataset.state !== 'running' && body.dataset.state !== 'loading') {
        return;
      }
      // Captured: a finger that slides off the button while held still holds the key.
      button.setPointerCapture(event.pointerId);
      pointers.add(event.pointerId);
      if (!button.classList.contains('held')) {
        button.classList.add('held');
        send('keydown', code);
      }
    });
    // A cancelled touch (a scroll gesture, an incoming call) lets go of the key like a lifted one.
    for (const ending of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(ending, (event) => {
        if (pointers.delete(event.pointerId) && pointers.size === 0) {
          release();
        }
      });
    }
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // Full screen holds the game and its keys, in landscape where the browser can hold it, with a
  // control of its own to leave it, since the header's button is not in it. The keyboard's
  // Escape leaves it too, as the browser has it, and does not reach the program there; the
  // on-screen Esc still does.
  const full = document.getElementById('fullscreen');
  const leave = document.getElementById('leave-fullscreen');
  const enterFull = stage.requestFullscreen || stage.webkitRequestFullscreen;
  const fullElement = () => document.fullscreenElement || document.webkitFullscreenElement;
  if (enterFull && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    full.hidden = false;
    full.addEventListener('click', () => {
      Promise.resolve(enterFull.call(stage, { navigationUI: 'hide' })).then(() => {
        screen.orientation?.lock?.('landscape')?.catch(() => {});
      }, () => {});
      canvas.focus({ preventScroll: true });
    });
    leave.addEventListener('click', () => {
      if (fullElement()) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      }
      canvas.focus({ preventScroll: true });
    });
  }
})();
