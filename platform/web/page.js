// What a program's page does around the program: it fetches the program's script and compiles its
// .wasm once, runs it, and runs it afresh from the same module when the player asks after its end;
// it shows the program's messages, a sign until the first frame and the ending, turns the
// on-screen keys into key events, and puts the game in full screen. The index only registers the
// service worker.
'use strict';

(() => {
  // Only the published folder has the worker that keeps the pages for offline play; a page opened
  // from disk can have none.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      fetch('sw.js', { method: 'HEAD' })
        .then((response) => response.ok && navigator.serviceWorker.register('sw.js'))
        .catch(() => {});
    });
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
  const keys = [...document.querySelectorAll('.touch-keys button')];
  const releases = [];
  let canvas = document.getElementById('canvas');
  let lines = 0;

  // The state shows in the notice over the game and in the keys: they work only while it runs.
  function enter(state, text) {
    body.dataset.state = state;
    notice.textContent = text || '';
    for (const key of keys) {
      key.disabled = state !== 'running';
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
      + 'only from a web server. In the project\'s folder, run make web-serve and open the '
      + 'address it prints.');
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

  function run(code, module) {
    // A fresh canvas for each run: the last run's WebGL context stays with the old one.
    const fresh = canvas.cloneNode();
    canvas.replaceWith(fresh);
    canvas = fresh;
    output.textContent = '';
    lines = 0;
    summary.textContent = 'Messages from the program';
    enter('loading', 'Starting ' + program + '…');
    window.Module = {
      canvas,
      print(text) {
        console.log(text);
        show(text, 'out');
      },
      printErr(text) {
        console.error(text);
        show(text, 'err');
      },
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
        return {};
      },
      onExit(status) {
        end(status === 0);
      },
      onAbort() {
        end(false);
      },
    };
    // In a function of its own, so that nothing of the last run's globals is taken up.
    const script = document.createElement('script');
    script.textContent = '(() => {\n' + code + '\n})();';
    body.append(script);
    script.remove();
    // SDL listens for keys on the whole window; focus on the canvas keeps them off the page.
    canvas.focus({ preventScroll: true });
  }

  // The first frame callback that returns has drawn the first frame: the sign goes.
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request.call(window, (time) => {
    callback(time);
    if (body.dataset.state === 'loading') {
      enter('running');
    }
  });

  const source = new URL(template.content.querySelector('script').getAttribute('src'), location.href);
  const fetched = (url) => fetch(url).then((response) => (response.ok ? response
    : Promise.reject(new Error(url.pathname.slice(1) + ': ' + response.status))));
  // Streamed where the server names the .wasm's type, from its bytes where it does not.
  const compile = (response) => (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(response.clone()) : Promise.reject())
    .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  Promise.all([
    fetched(source).then((response) => response.text()),
    fetched(new URL(source.pathname.replace(/\.js$/, '.wasm'), source)).then(compile),
  ]).then(([code, module]) => {
    again.addEventListener('click', () => {
      if (body.dataset.state === 'ended') {
        run(code, module);
      }
    });
    run(code, module);
  }, (error) => {
    enter('failed', program + ' could not be loaded (' + error.message + '). Check the '
      + 'connection and reload the page.');
  });

  // The on-screen keys send the key events a keyboard sends, to the same window, so that SDL's
  // keyboard state holds the key for as long as any finger or the mouse holds the button.
  for (const button of keys) {
    const code = button.dataset.code;
    const letter = code.startsWith('Key') ? code.slice(3) : null;
    const init = {
      code,
      key: letter ? letter.toLowerCase() : code,
      keyCode: letter ? letter.charCodeAt(0) : 27,
      bubbles: true,
      cancelable: true,
    };
    const pointers = new Set();
    const release = () => {
      pointers.clear();
      if (button.classList.contains('held')) {
        button.classList.remove('held');
        window.dispatchEvent(new KeyboardEvent('keyup', init));
      }
    };
    releases.push(release);
    button.addEventListener('pointerdown', (event) => {
      // No focus, text selection or emulated mouse events from the press.
      event.preventDefault();
      if (body.dataset.state !== 'running') {
        return;
      }
      // Captured: a finger that slides off the button while held still holds the key.
      button.setPointerCapture(event.pointerId);
      pointers.add(event.pointerId);
      if (!button.classList.contains('held')) {
        button.classList.add('held');
        window.dispatchEvent(new KeyboardEvent('keydown', init));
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

  // Full screen holds the game and its keys, in landscape where the browser can hold it, with
  // Escape for the program where the browser lets the page have it (the Keyboard Lock API).
  const full = document.getElementById('fullscreen');
  const enterFull = stage.requestFullscreen || stage.webkitRequestFullscreen;
  const fullElement = () => document.fullscreenElement || document.webkitFullscreenElement;
  if (enterFull && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    full.hidden = false;
    full.addEventListener('click', () => {
      if (fullElement()) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      Promise.resolve(enterFull.call(stage, { navigationUI: 'hide' })).then(() => {
        screen.orientation?.lock?.('landscape')?.catch(() => {});
        navigator.keyboard?.lock?.(['Escape'])?.catch(() => {});
      }, () => {});
      canvas.focus({ preventScroll: true });
    });
    const changed = () => {
      full.textContent = fullElement() ? 'Leave full screen' : 'Full screen';
      if (!fullElement()) {
        navigator.keyboard?.unlock?.();
      }
    };
    document.addEventListener('fullscreenchange', changed);
    document.addEventListener('webkitfullscreenchange', changed);
  }
})();
