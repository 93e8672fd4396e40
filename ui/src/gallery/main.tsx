import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../frame/styles.css";
import "./gallery.css";
import { Gallery } from "./Gallery";
import { Hometowns } from "./Hometowns";
import { PortraitsAndCharts } from "./PortraitsAndCharts";

// /gallery.html shows the controls; ?page=portraits the portraits and charts; ?page=hometowns the map.
const page = new URLSearchParams(location.search).get("page");

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    {page === "portraits" ? <PortraitsAndCharts /> : page === "hometowns" ? <Hometowns /> : <Gallery />}
  </StrictMode>,
);
