// The board of a published console, live over the web mirror's WebSocket.
"use strict";

const cellCount = 70;
const pageSize = 70;
const dotRows = 16;
const dotCols = 144;
const dotPitch = 6;
const scrollMs = 40;
const litColor = "#ffb020";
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

// What a fare cell shows: ticket number (page - 1) * 70 + k, blank for zero and before the section,
// the last four characters of the value.
function fareText(state, k) {
  if (!state || state.cleared || state.stop < 1)
    return "";
  const ticket = (state.page - 1) * pageSize + k;
  if (ticket > state.fares.length || (state.page === 1 && k < state.section))
    return "";
  const value = state.fares[ticket - 1];
  return value === 0 ? "" : String(value).slice(-4);
}

// The stop name as lit dots: the text drawn small, each pixel one dot.
const strip = { dots: null, prefixWidth: 0, width: 0, offset: 0, timer: 0 };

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
      if (x < strip.prefix.width)
        on = strip.prefix.lit[y][x];
      else if (strip.name) {
        const nx = x - nameStart;
        on = nx >= 0 && nx < strip.name.width && strip.name.lit[y][nx];
      }
      g.fillStyle = on ? litColor : unlitColor;
      g.beginPath();
      g.arc(x * dotPitch + dotPitch / 2, y * dotPitch + dotPitch / 2, dotPitch * 0.4, 0, 2 * Math.PI);
      g.fill();
    }
  }
}

function showName(prefix, name) {
  clearInterval(strip.timer);
  strip.prefix = rasterize(prefix);
  strip.name = name ? rasterize(name) : null;
  strip.offset = 0;
  drawDots();
  if (strip.name && strip.prefix.width + strip.name.width > dotCols) {
    strip.timer = setInterval(() => {
      strip.offset = (strip.offset + 1) % (dotCols - strip.prefix.width + strip.name.width);
      drawDots();
    }, scrollMs);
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
  for (let k = 1; k <= cellCount; ++k) {
    cells[k - 1].label.textContent = state ? state.labels[k - 1] : "";
    cells[k - 1].fare.textContent = fareText(state, k);
  }
  const prefix = state && !state.cleared && state.prefix ? "次は" : "";
  const name = state && !state.cleared ? state.name : "";
  nameText.textContent = prefix + name;
  if (shownName !== prefix + "\n" + name) {
    shownName = prefix + "\n" + name;
    showName(prefix, name);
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
showName("", "");
connect();
