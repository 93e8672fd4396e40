import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../frame/styles.css";
import "./gallery.css";
import { Gallery } from "./Gallery";
import { PortraitsAndCharts } from "./PortraitsAndCharts";

// /gallery.html shows the controls; /gallery.html?page=portraits the portraits and charts.
const page = new URLSearchParams(location.search).get("page");

createRoot(document.getElementById("root")!).render(
  <StrictMode>{page === "portraits" ? <PortraitsAndCharts /> : <Gallery />}</StrictMode>,
);
