// The board of a published console, live over the web mirror's WebSocket.
"use strict";

const cellCount = 70;
const pageSize = 70;
const dotRows = 16;
const dotCols = 144;
const dotPitch = 6;
const unlitColor = "#2b1d08";

const board = document.getElementById("board");
const markBox = document.getElementById("mark");
const lateNight = document.getElementById("late-night");
const child = document.getElementById("child");
const pageMark = document.getElementById("page");
const stopRequest = document.getElementById("stop-request");
const nameText = document.getElementById("name-text");
const canvas = document.getElementById("dots");
const cells = [];

function buildCells() {
  const grid = document.getElementById("cells");
  for (let k = 1; k <= cellCount; ++k) {
    const cell = document.createElement("div");
    cell.className = "cell";
    const label = document.createElement("div");
    label.className = "label";
    const fare = document.createElement("div");
    fare.className = "fare";
    fare.dataset.ticket = String(k);
    cell.append(label, fare);
    grid.append(cell);
    cells.push({ label, fare });
  }
}

// A 0x00BBGGRR colour as CSS.
function cssColor(ref) {
  const hex = (n) => n.toString(16).padStart(2, "0");
  return `#${hex(ref & 0xff)}${hex((ref >> 8) & 0xff)}${hex((ref >> 16) & 0xff)}`;
}

// The stop name as lit dots: the text drawn small, each pixel one dot. The board moves a long name
// speed / 200 of a dot per millisecond (speed / 5 per 40 ms), after pause ms.
const strip = { prefix: null, name: null, offset: 0, timer: 0, wait: 0, color: "#ffb020", prefixColor: "#ffb020" };

function rasterize(text) {
  const scratch = document.createElement("canvas");
  const g = scratch.getContext("2d", { willReadFrequently: true });
  const font = `${dotRows}px "IPAGothic", sans-serif`;
  g.font = font;
  const width = Math.max(1, Math.ceil(g.measureText(text).width));
  scratch.width = width;
  scratch.height = dotRows;
  g.font = font;
  g.textBaseline = "top";
  g.fillStyle = "#fff";
  g.fillText(text, 0, 1);
  const pixels = g.getImageData(0, 0, width, dotRows).data;
  const lit = [];
  for (let y = 0; y < dotRows; ++y) {
    const row = [];
    for (let x = 0; x < width; ++x)
      row.push(pixels[(y * width + x) * 4 + 3] > 110);
    lit.push(row);
  }
  return { lit, width: text ? width : 0 };
}

function drawDots() {
  const g = canvas.getContext("2d");
  g.fillStyle = "#050505";
  g.fillRect(0, 0, canvas.width, canvas.height);
  const scrolling = strip.name && strip.prefix.width + strip.name.width > dotCols;
  const nameStart = strip.prefix.width + (scrolling ? dotCols - strip.prefix.width - strip.offset : 0);
  for (let y = 0; y < dotRows; ++y) {
    for (let x = 0; x < dotCols; ++x) {
      let on = false;
      let color = strip.color;
      if (x < strip.prefix.width) {
        on = strip.prefix.lit[y][x];
        color = strip.prefixColor;
      } else if (strip.name) {
        const nx = x - nameStart;
        on = nx >= 0 && nx < strip.name.width && strip.name.lit[y][nx];
      }
      g.fillStyle = on ? color : unlitColor;
      g.beginPath();
      g.arc(x * dotPitch + dotPitch / 2, y * dotPitch + dotPitch / 2, dotPitch * 0.4, 0, 2 * Math.PI);
      g.fill();
    }
  }
}

function showName(prefix, name, look) {
  clearInterval(strip.timer);
  clearTimeout(strip.wait);
  strip.prefix = rasterize(prefix);
  strip.name = name ? rasterize(name) : null;
  strip.offset = 0;
  strip.color = cssColor(look.color);
  strip.prefixColor = cssColor(look.prefixColor);
  drawDots();
  if (strip.name && strip.prefix.width + strip.name.width > dotCols && look.speed > 0) {
    const stepMs = 40;
    const perStep = (look.speed / 200) * stepMs / dotPitch;
    strip.wait = setTimeout(() => {
      strip.timer = setInterval(() => {
        strip.offset = (strip.offset + perStep) % (dotCols - strip.prefix.width + strip.name.width);
        drawDots();
      }, stepMs);
    }, Math.max(0, look.pause));
  }
}

let shownName = null;

function render(message) {
  const state = message.state;
  markBox.textContent = message.mark || "";
  board.classList.toggle("offline", !message.online);
  board.classList.toggle("backlight-on", !!state && (state.backlight === 1 || state.backlight === 2));
  board.classList.toggle("cleared", !!state && state.cleared);
  lateNight.hidden = !(state && state.lateNight);
  child.hidden = !(state && state.child);
  pageMark.hidden = !(state && state.page > 1);
  stopRequest.hidden = !(state && state.stopRequest);
  pageMark.textContent = state ? `ページ ${state.page}` : "";
  const first = state ? (state.page - 1) * pageSize : 0;
  for (let k = 1; k <= cellCount; ++k) {
    cells[k - 1].label.textContent = state ? state.labels[k - 1] : "";
    cells[k - 1].fare.textContent = state ? state.cells[k - 1] : "";
    cells[k - 1].fare.dataset.ticket = String(first + k);
  }
  const look = state ? state.strip : { text: "", prefix: false, speed: 0, pause: 0, color: 0, prefixColor: 0 };
  const prefix = look.text && look.prefix ? "次は" : "";
  nameText.textContent = prefix + look.text;
  const key = JSON.stringify(look);
  if (shownName !== key) {
    shownName = key;
    showName(prefix, look.text, look);
  }
}

function connect() {
  const socket = new WebSocket(`${location.protocol === "https:" ? "wss" : "ws"}://${location.host}/live`);
  socket.onmessage = (event) => render(JSON.parse(event.data));
  socket.onclose = () => {
    board.classList.add("offline");
    markBox.textContent = "offline";
    setTimeout(connect, 2000);
  };
}

canvas.width = dotCols * dotPitch;
canvas.height = dotRows * dotPitch;
buildCells();
showName("", "", { speed: 0, pause: 0, color: 0x20b0ff, prefixColor: 0x20b0ff });
connect();
